#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/GooglePlay/GameService.h"

// The game service of a desktop without one: the player's profile, unlocked achievements and
// leaderboards live in "account.xml" in the game folder, so they outlast the run. The alias is
// the system user's name; the id is made once and kept in the file.
class LocalGameService : public GameService {
 public:
  static constexpr std::size_t ScoresPerBoard = 10;

  static std::filesystem::path AccountPath();

  bool supported() const override { return true; }
  std::string version() const override { return "local"; }
  void initialise() override;
  bool isSignedIn() const override { return signedIn_; }
  bool signIn(bool silently) override;
  void signOut() override;
  std::optional<Player> player() const override;
  void loadAchievements() override;
  void unlock(const std::string& achievement) override;
  void submitScore(const std::string& leaderboard, double points) override;
  void showLeaderboard(const std::string& leaderboard) override;

  // The leaderboard's scores, best first, as the file keeps them.
  static std::vector<int64_t> Scores(const std::string& leaderboard);
  static std::set<std::string> UnlockedAchievements();

 private:
  struct Account {
    std::string id;
    std::string alias;
    std::set<std::string> achievements;
    std::map<std::string, std::vector<int64_t>> boards;
  };
  // The file's account; a broken file is moved aside (and logged) so nothing in it is lost.
  static Account read();
  static bool write(const Account& account);
  static std::string newPlayerId();
  static std::string systemUserName();

  bool signedIn_ = false;
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/GooglePlay/GameService.h"
#include "framework/GooglePlay/GooglePlayGameServices.h"
#include "framework/GooglePlay/Social.h"

// A game service that records what it is asked and answers as the test sets it up. Reports come
// at once, as the platform services send them between frames.
class FakeGameService : public GameService {
 public:
  struct Calls {
    std::vector<std::string> unlocked;
    std::vector<std::pair<std::string, double>> scores;
    std::vector<std::string> boards;
    int signIns = 0;
    int silentSignIns = 0;
    int signOuts = 0;
    int achievementLoads = 0;
  };
  struct Setup {
    bool supported = true;
    // The player id the service gives once signed in.
    std::string playerId = "123456789012345678901";
    std::string alias = "ann";
    std::vector<Achievement> achievements;
    // A sign-in request is answered with a success report.
    bool reportsSignIn = true;
    bool signedIn = false;
  };

  FakeGameService(std::shared_ptr<Calls> calls, std::shared_ptr<Setup> setup)
      : calls_(std::move(calls)), setup_(std::move(setup)) {}

  // Every account made from now on talks to a fake sharing these records.
  static std::pair<std::shared_ptr<Calls>, std::shared_ptr<Setup>> install() {
    auto calls = std::make_shared<Calls>();
    auto setup = std::make_shared<Setup>();
    GooglePlayGameServices::makeService = [calls, setup] {
      return std::make_unique<FakeGameService>(calls, setup);
    };
    return {calls, setup};
  }

  // A fake-backed account, signed in through the ordinary start of the services.
  static std::pair<std::shared_ptr<Calls>, std::shared_ptr<Setup>> signedIn() {
    auto records = install();
    Social::getInstance()->init();
    return records;
  }

  bool supported() const override { return setup_->supported; }
  std::string version() const override { return "fake"; }
  void initialise() override {
    if (listener()) listener()->onInitialised();
  }
  bool isSignedIn() const override { return setup_->signedIn; }
  bool signIn(bool silently) override {
    ++(silently ? calls_->silentSignIns : calls_->signIns);
    if (!setup_->reportsSignIn) return false;
    setup_->signedIn = true;
    if (listener()) listener()->onSignedIn();
    return true;
  }
  void signOut() override {
    ++calls_->signOuts;
    setup_->signedIn = false;
    if (listener()) listener()->onSignedOut();
  }
  std::optional<Player> player() const override {
    if (!setup_->signedIn) return std::nullopt;
    return Player{.id = setup_->playerId, .displayName = setup_->alias, .alias = setup_->alias};
  }
  void loadAchievements() override {
    ++calls_->achievementLoads;
    if (listener()) listener()->onAchievementsLoaded(setup_->achievements);
  }
  void unlock(const std::string& achievement) override { calls_->unlocked.push_back(achievement); }
  void submitScore(const std::string& leaderboard, double points) override {
    calls_->scores.emplace_back(leaderboard, points);
  }
  void showLeaderboard(const std::string& leaderboard) override {
    calls_->boards.push_back(leaderboard);
  }

 private:
  std::shared_ptr<Calls> calls_;
  std::shared_ptr<Setup> setup_;
};

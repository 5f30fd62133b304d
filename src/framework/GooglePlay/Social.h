#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The player account service; for now the documents copy of the settings file and the game
// service calls, which do nothing but remember what was asked (no account yet).
class Social {
 public:
  // The kind of account service, kept in the settings file.
  static inline std::string TypeSocial = "google";

  virtual ~Social() = default;

  // The account object of the run; null until a sign-in is first started.
  static Social* existingInstance() { return _instance; }
  // Signs in when signed out and out when signed in.
  virtual void signInOut() {}
  // The account object of the run, made on first use.
  static Social* getInstance();
  // Starts the game services, which sign in once ready when `needSiginAfterInit` is set. There
  // are no services here yet: the request is only logged and counted.
  virtual void init();
  // Sign in as soon as the game services report that they are ready.
  static inline bool needSiginAfterInit = false;

  // Writes the documents copy. When the documents folder refuses the write, the settings are
  // kept in the cache copy only from then on (`SaveToCashe`) and saved there again.
  static bool SaveOptions(const std::string& text);
  // Reads the documents copy into the settings store when it exists.
  static bool RestoreOptions();
  // "options.xml" in the folder of the game in the documents folder.
  static std::filesystem::path DocumentsOptionsPath();

  // The game services (scores, achievements, leaderboards). Without an account they only keep
  // what was asked, so the mission end can be checked.
  struct Score {
    std::string leaderboard;
    int64_t points = 0;
  };
  static void submitScore(const std::string& leaderboard, int64_t points);
  static void unlockAchievement(const std::string& achievement);
  static void ShowLeaderBoard(const std::string& leaderboard);
  static const std::vector<Score>& submittedScores() { return scores_; }
  static const std::vector<std::string>& unlockedAchievements() { return achievements_; }
  static const std::vector<std::string>& shownLeaderBoards() { return boards_; }
  static int initRequests() { return initRequests_; }
  static void clearServiceCalls();
  // As at the program's start: no service calls, the default account kind, level 0.
  static void ResetStatics();

  // The earned grade level when `real`, else the level in use for this game.
  static int32_t GetLevel(bool real = true) { return real ? realLevel_ : level_; }
  // A mission may raise the level in use; the earned level stays.
  static void SetVirtualLevel(int32_t level) { level_ = level; }
  static bool IsVirtualLevel() { return level_ != realLevel_; }

 protected:
  static inline Social* _instance = nullptr;

 private:
  static inline int32_t realLevel_ = 0;
  static inline int32_t level_ = 0;
  static inline std::vector<Score> scores_;
  static inline std::vector<std::string> achievements_;
  static inline std::vector<std::string> boards_;
  static inline int initRequests_ = 0;
};

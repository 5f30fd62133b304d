#pragma once

#include <functional>
#include <memory>

#include "framework/GooglePlay/GameService.h"
#include "framework/GooglePlay/Social.h"

namespace platform {
class Timer;
}

// The account that talks to a platform game service: signs in with retries while the service
// has no player id yet, reads the earned grade and the research bits from the unlocked
// achievements, and passes unlocks and scores on while signed in.
class GooglePlayGameServices : public Social, private GameService::Listener {
 public:
  // An empty player id is retried this many times, a second apart, before a sign-out.
  static constexpr int MaxRetries = 4;
  static constexpr double RetryMs = 1000;

  // The desktop's local service unless a test supplies another.
  using ServiceFactory = std::function<std::unique_ptr<GameService>()>;
  static inline ServiceFactory makeService;

  GooglePlayGameServices();
  ~GooglePlayGameServices() override;

  void init() override;
  void _IncreaseLevel(int32_t max = MaxLevel) override;
  void ShowLeaderBoard(const std::string& leaderboard) override;
  void submitScore(const std::string& leaderboard, double points) override;
  void signInOut() override;
  void unlockAchievement(const std::string& achievement) override;
  void unlockAchievementByLevel(int32_t grade) override;

  void signIn(bool silently = false);
  void signOut();
  int tryCount() const { return tryCount_; }
  bool retryPending() const;

  static void ResetStatics() {
    alreadyInit = false;
    makeService = nullptr;
  }

 private:
  void onInitialised() override;
  void onSignedIn() override;
  void onSignInFailed(const std::string& message) override;
  void onSignedOut() override;
  void onAchievementsLoaded(const std::vector<GameService::Achievement>& achievements) override;
  void onAchievementsFailed() override;

  void PlayerReady(const GameService::Player& player);
  void retryLater();
  bool signedIn() const { return service_ && service_->isSignedIn(); }

  static inline bool alreadyInit = false;
  std::unique_ptr<GameService> service_;
  bool registered_ = false;
  int tryCount_ = 0;
  std::unique_ptr<platform::Timer> myTimer;
};

/*
 * Leads a game service through initialising, sign-in and loading achievements, and carries the
 * results into the login state, level and menus. The service answers through the listener methods:
 * onInitialised may start the sign-in, onSignedIn leads to PlayerReady, which asks for the
 * achievements, and onAchievementsLoaded derives the real level from them. When signIn finds a
 * signed-in account without a player id, it repeats itself by timer, then signs out and lets
 * onSignedOut begin again. Nothing can sign in until initialized is set.
 */
#include "framework/GooglePlay/GooglePlayGameServices.h"

#include <algorithm>

#include "Menu/OwnMenu.h"
#include "Menu/ProfileDlg.h"
#include "Menu/myOptions.h"
#include "framework/GooglePlay/LocalGameService.h"
#include "framework/GooglePlay/Research.h"
#include "platform/Event.h"
#include "platform/Timer.h"

GooglePlayGameServices::GooglePlayGameServices()
    : service_(makeService ? makeService() : std::make_unique<LocalGameService>()) {}

GooglePlayGameServices::~GooglePlayGameServices() {
  // The timer's handler calls signIn on this object.
  if (myTimer) myTimer->stop();
}

void GooglePlayGameServices::init() {
  countInitRequest();
  if (alreadyInit) {
    needSiginAfterInit = false;
    // Set before signInOut, which would otherwise call init again and recurse without end.
    initialized = true;
    log("alreadyInit");
    signInOut();
    return;
  }
  if (initialized) {
    log("Already init");
    if (service_) service_->signIn(false);
    return;
  }
  if (!service_ || !service_->supported()) {
    log("Game Services are not supported");
    return;
  }
  log("Game Services supported, version " + service_->version());
  // The listener is set before initialise, because LocalGameService calls onInitialised from
  // inside it.
  if (!registered_) service_->setListener(this);
  registered_ = true;
  log(std::string("Initialising Google Play Game Services ") +
      (needSiginAfterInit ? "true" : "false"));
  service_->initialise();
}

void GooglePlayGameServices::onInitialised() {
  log("Game services initialised");
  initialized = true;
  if (!needSiginAfterInit) return;
  // Cleared before signing in, so the stored wish is used once.
  needSiginAfterInit = false;
  signIn(false);
}

void GooglePlayGameServices::signIn(bool silently) {
  if (!initialized) {
    log("Not initialized yet");
    return;
  }
  if (!service_->isSignedIn()) {
    const bool answer = service_->signIn(silently);
    log(std::string("Starting sign in process (silently=") + (silently ? "true" : "false") +
        "): " + (answer ? "true" : "false"));
    return;
  }
  log("Already signed in");
  const std::optional<GameService::Player> player = service_->player();
  if (!player) {
    log("player == null");
    return;
  }
  if (!player->id.empty()) {
    PlayerReady(*player);
    return;
  }
  log("timer");
  // With MaxRetries at 4, the first four calls that find an empty id each schedule a retry one
  // second later, and the fifth signs out. The count stays at 5, which tells onSignedOut why it
  // was called.
  ++tryCount_;
  if (tryCount_ > MaxRetries) {
    service_->signOut();
    return;
  }
  retryLater();
}

// One pending retry at most: a new one replaces it.
// The timer is kept, since a retry is started from inside the previous one's handler.
void GooglePlayGameServices::retryLater() {
  if (!myTimer) {
    myTimer = std::make_unique<platform::Timer>(RetryMs, 1);
    myTimer->addEventListener(
        platform::Event::TIMER,
        [this](platform::Event&) {
          // Stopped before signIn, which may start this same timer again through retryLater;
          // stopping it afterwards would cancel the new retry.
          myTimer->stop();
          signIn(true);
        },
        this);
  }
  myTimer->reset();
  myTimer->start();
}

bool GooglePlayGameServices::retryPending() const {
  return myTimer && myTimer->running();
}

void GooglePlayGameServices::onSignedIn() {
  alreadyInit = true;
  if (const std::optional<GameService::Player> player = service_->player())
    PlayerReady(*player);
  else
    log("no player?");
}

void GooglePlayGameServices::onSignInFailed(const std::string& message) {
  log("Sign in failed: " + message);
}

void GooglePlayGameServices::signOut() {
  if (!signedIn()) {
    log("Not signed in");
    return;
  }
  log("Starting sign out process");
  service_->signOut();
}

// An ordinary sign-out ends at the count test. After used-up retries the count goes back to 0,
// giving the next round its full four, and a sign-in that is not silent follows.
void GooglePlayGameServices::onSignedOut() {
  setLogin(false);
  OwnMenu::ISiginState(0);
  if (tryCount_ <= MaxRetries) return;
  tryCount_ = 0;
  service_->signIn(false);
}

// Before initialisation the wish is stored in needSiginAfterInit, and onInitialised carries it out
// once the service reports.
void GooglePlayGameServices::signInOut() {
  if (!initialized) {
    needSiginAfterInit = true;
    init();
    return;
  }
  if (signedIn())
    signOut();
  else
    signIn(false);
}

// The id is a personal identifier: the log shows only its end.
void GooglePlayGameServices::PlayerReady(const GameService::Player& player) {
  log("player :: [" + MaskedId(player.id) + "]" + player.displayName + "(" + player.alias + ")");
  // An empty id leaves userId and userName as they were.
  if (!player.id.empty()) {
    userId = player.id;
    userName = player.alias;
  } else {
    log("palyer name is empty!");
  }
  setLogin(true);
  ProfileDlg::SetUserName(userName);
  myOptions::SigIN = 0;
  // LocalGameService reports to its listener inside this call, so onAchievementsLoaded may have
  // run before the menu is told of the sign-in.
  service_->loadAchievements();
  OwnMenu::ISiginState(1);
}

// The real level becomes the highest grade among the unlocked achievements, whatever their order.
// With grades 2 and 5 unlocked and one id that matches no grade, the level is 5 and the odd id
// goes to Research; an empty list gives 0.
void GooglePlayGameServices::onAchievementsLoaded(
    const std::vector<GameService::Achievement>& achievements) {
  int32_t grade = 0;
  for (const GameService::Achievement& achievement : achievements) {
    if (achievement.state != GameService::Unlocked) continue;
    int32_t gradeOf = 0;
    for (int32_t g = 1; g <= MaxLevel; ++g)
      if (GetAchievementId(g) == achievement.id) gradeOf = g;
    if (gradeOf > 0)
      grade = std::max(grade, gradeOf);
    else
      Research::AddResaerch(achievement.id);
  }
  setRealLevel(grade);
  log("real level = " + std::to_string(grade));
  ProfileDlg::UpdateResearch();
}

void GooglePlayGameServices::onAchievementsFailed() {
  log("ACHIEVEMENTS ERROR");
}

// Both levels are raised before the test, so the unlock concerns the new level, and none is sent
// once GetLevel() reaches max.
void GooglePlayGameServices::_IncreaseLevel(int32_t max) {
  setRealLevel(GetLevel() + 1);
  SetVirtualLevel(GetLevel(false) + 1);
  if (GetLevel() < max) unlockAchievementByLevel(GetLevel());
}

// Climbs at most one level per call: with GetLevel(false) at 3 and a grade of 6, level 4 is set.
// The id is then looked up for what GetLevel(false) answers, not for the grade passed in.
void GooglePlayGameServices::unlockAchievementByLevel(int32_t grade) {
  log("unlockAchievementByLevel");
  if (GetLevel(false) < grade) SetVirtualLevel(GetLevel(false) + 1);
  const std::string id = GetAchievementId(GetLevel(false));
  if (signedIn() && !id.empty()) service_->unlock(id);
}

void GooglePlayGameServices::unlockAchievement(const std::string& achievement) {
  log("unlockAchievement");
  if (signedIn())
    service_->unlock(achievement);
  else
    log("unlockAchievement not signIn");
}

// A score handed in while signed out is logged but not kept for later.
void GooglePlayGameServices::submitScore(const std::string& leaderboard, double points) {
  log("submitScore()" + leaderboard + " " + std::to_string(points));
  if (signedIn()) service_->submitScore(leaderboard, points);
}

void GooglePlayGameServices::ShowLeaderBoard(const std::string& leaderboard) {
  log("displayLeaderboard( " + leaderboard + " )");
  if (signedIn()) service_->showLeaderboard(leaderboard);
}

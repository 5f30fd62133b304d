#pragma once

#include <optional>
#include <string>
#include <vector>

// What the player account needs of a platform game service. A service answers some requests at
// once and reports the rest to its listener later, always on the main thread.
class GameService {
 public:
  struct Player {
    std::string id;
    std::string displayName;
    std::string alias;
  };
  static constexpr int Unlocked = 0;
  struct Achievement {
    std::string id;
    int state = Unlocked;
  };
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void onInitialised() = 0;
    virtual void onSignedIn() = 0;
    virtual void onSignInFailed(const std::string& message) = 0;
    virtual void onSignedOut() = 0;
    virtual void onAchievementsLoaded(const std::vector<Achievement>& achievements) = 0;
    virtual void onAchievementsFailed() = 0;
  };

  virtual ~GameService() = default;
  void setListener(Listener* listener) { listener_ = listener; }

  virtual bool supported() const = 0;
  virtual std::string version() const = 0;
  virtual void initialise() = 0;
  virtual bool isSignedIn() const = 0;
  // The immediate answer, only worth logging; the outcome is reported.
  virtual bool signIn(bool silently) = 0;
  virtual void signOut() = 0;
  virtual std::optional<Player> player() const = 0;
  virtual void loadAchievements() = 0;
  virtual void unlock(const std::string& achievement) = 0;
  virtual void submitScore(const std::string& leaderboard, double points) = 0;
  virtual void showLeaderboard(const std::string& leaderboard) = 0;

 protected:
  Listener* listener() const { return listener_; }

 private:
  Listener* listener_ = nullptr;
};

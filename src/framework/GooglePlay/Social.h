#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Menu/myOptions.h"
#include "framework/GooglePlay/Research.h"

// The player account. Its static side works before and without an account object; the one
// account object of the run is made on first use: the game-services account, or the inert base
// when the settings ask for "facebook".
class Social {
 public:
  static constexpr const char* Google = "google";
  static constexpr const char* Facebook = "facebook";
  static constexpr const char* Steam = "steam";
  // The id nobody has while nobody has signed in.
  static constexpr const char* NoUserId = "100000000000000000001";
  static constexpr int32_t MaxLevel = 8;

  // The kind of account service, kept in the settings file.
  static inline std::string& TypeSocial = myOptions::TypeSignIn;
  static inline std::string userName = "non";
  static inline std::string userId = NoUserId;
  // Sign in as soon as the game services report that they are ready.
  static inline bool needSiginAfterInit = false;
  // The next game-server login must send alias, id and version.
  static inline bool serverNeedName = true;
  // The game services have reported that they are ready.
  static inline bool initialized = false;

  virtual ~Social() = default;

  // The account object of the run, made on first use.
  static Social* getInstance();
  // The account object of the run, or null before the first use.
  static Social* existingInstance() { return _instance.get(); }
  static bool IsLogin() { return m_isLogin; }
  // The earned grade level when `real`, else the level in use for this game.
  static int32_t GetLevel(bool real = true) { return real ? realLevel : Research::levelInUse(); }
  // A mission or a saved game sets the level in use; the earned level stays.
  static void SetVirtualLevel(int32_t value) { Research::setLevelInUse(value); }
  static bool IsVirtualLevel() { return Research::levelInUse() != realLevel; }
  static void IncreaseLevel(int32_t max = MaxLevel);
  static void SignOutDestroy();
  // The grade achievement of levels 1 to 8, else the empty text.
  static std::string GetAchievementId(int32_t grade);
  // The id as the log shows it: all but its last four characters hidden.
  static std::string MaskedId(const std::string& id);
  // A diagnostic line; the debug log keeps it when the statistics are switched on.
  static void log(const std::string& text);

  virtual void init() {}
  virtual void _IncreaseLevel(int32_t max = MaxLevel) {}
  virtual void ShowLeaderBoard(const std::string& leaderboard) {}
  virtual void submitScore(const std::string& leaderboard, double points) {}
  // The inert account has nothing to sign in to and forgets the research bits.
  virtual void signInOut();
  virtual void unlockAchievement(const std::string& achievement) {}
  virtual void unlockAchievementByLevel(int32_t grade) {}
  virtual bool InviteToFriendsEnabled() const { return false; }

  // The settings' documents copy, which the settings store keeps.
  static bool SaveOptions(const std::string& text);
  static bool RestoreOptions();
  static std::filesystem::path DocumentsOptionsPath();

  // How often the account object was asked to start the game services.
  static int initRequests() { return initRequests_; }
  static void clearServiceCalls() { initRequests_ = 0; }
  // As at the program's start: no account object, nobody signed in, levels 0.
  static void ResetStatics();

 protected:
  virtual void Destroy();
  static void setLogin(bool on) { m_isLogin = on; }
  static void setRealLevel(int32_t value) { realLevel = value; }
  static void countInitRequest() { ++initRequests_; }

 private:
  static inline std::unique_ptr<Social> _instance;
  static inline bool m_isLogin = false;
  static inline int32_t realLevel = 0;
  static inline int initRequests_ = 0;
};

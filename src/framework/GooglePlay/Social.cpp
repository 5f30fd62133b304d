/*
 * Manages the run's single account object and the login state, names and levels that outlive it.
 * getInstance picks the kind of object from the settings, and SignOutDestroy takes it down so that
 * the next getInstance can build another kind. Static calls such as IncreaseLevel pass on to the
 * object when there is one. The options calls go straight to myOptions.
 */
#include "framework/GooglePlay/Social.h"

#include <array>

#include "Engine/Game.h"
#include "Menu/myOptions.h"
#include "framework/GooglePlay/GooglePlayGameServices.h"
#include "framework/GooglePlay/Research.h"
#include "platform/Log.h"

namespace {

// Sized by MaxLevel: raising that without adding entries would leave null pointers here, from
// which GetAchievementId cannot build a string.
constexpr std::array<const char*, Social::MaxLevel> kGrades = {"ACH_PV2_PRIVATE_2",
                                                               "ACH_CPL_CORPORAL",
                                                               "ACH_SGT_SERGEANT",
                                                               "ACH_SSG",
                                                               "ACH_SFC_SERGEANT_FIRST_CLASS",
                                                               "ACH_MSG_MASTER_SEARGEANT",
                                                               "ACH_1SG_FIRST_SERGEANT",
                                                               "ACH_SGM_SERGEANT_MAJOR"};
constexpr std::size_t kShownIdCharacters = 4;

}  // namespace

std::filesystem::path Social::DocumentsOptionsPath() {
  return myOptions::DocumentsOptionsPath();
}

bool Social::SaveOptions(const std::string& text) {
  return myOptions::SaveDocumentsCopy(text);
}

bool Social::RestoreOptions() {
  return myOptions::RestoreDocumentsCopy();
}

Social* Social::getInstance() {
  if (_instance) return _instance.get();
  serverNeedName = true;
  if (Game* game = Game::getInstance()) game->ShowMessage(TypeSocial);
  Research::Clear();
  needSiginAfterInit = true;
  // Any type other than "facebook", "steam" included, gets the game-services account. The flags
  // and research bits are set before this, so the new object starts from them.
  if (TypeSocial == Facebook)
    _instance = std::make_unique<Social>();
  else
    _instance = std::make_unique<GooglePlayGameServices>();
  return _instance.get();
}

// Does not create the account: without one the call has no effect.
void Social::IncreaseLevel(int32_t max) {
  if (_instance) _instance->_IncreaseLevel(max);
}

void Social::SignOutDestroy() {
  serverNeedName = true;
  if (!_instance) return;
  // Destroy is virtual and must run while the object still exists; it also clears the login flag,
  // which is static and would outlast the object.
  _instance->Destroy();
  _instance.reset();
}

std::string Social::GetAchievementId(int32_t grade) {
  if (grade < 1 || grade > MaxLevel) return {};
  // Levels count from 1 and the table from 0: grade 1 reads entry 0, grade 8 entry 7.
  return kGrades[grade - 1];
}

// Keeps the length: "12345678" becomes "****5678". An id of four characters or fewer is hidden
// whole, so "abc" becomes "***".
std::string Social::MaskedId(const std::string& id) {
  if (id.size() <= kShownIdCharacters) return std::string(id.size(), '*');
  return std::string(id.size() - kShownIdCharacters, '*') +
         id.substr(id.size() - kShownIdCharacters);
}

// The log's sink passes the line on to the debug log when the statistics are on.
void Social::log(const std::string& text) {
  platform::Log::info(text);
}

void Social::signInOut() {
  Research::Clear();
}

void Social::Destroy() {
  m_isLogin = false;
}

void Social::ResetStatics() {
  _instance.reset();
  // TypeSocial is a reference to myOptions::TypeSignIn, so this changes the setting itself.
  TypeSocial = Google;
  userName = "non";
  userId = NoUserId;
  needSiginAfterInit = false;
  serverNeedName = true;
  initialized = false;
  m_isLogin = false;
  realLevel = 0;
  SetVirtualLevel(0);
  initRequests_ = 0;
  GooglePlayGameServices::ResetStatics();
}

#include "framework/GooglePlay/Social.h"

#include "Menu/myOptions.h"
#include "platform/FileStore.h"
#include "platform/Folders.h"
#include "platform/Log.h"

std::filesystem::path Social::DocumentsOptionsPath() {
  return platform::Folders::documents() / myOptions::OUTFolder / "options.xml";
}

// On the desktop the documents folder needs no permission; a folder that cannot be written
// counts as a refusal.
bool Social::SaveOptions(const std::string& text) {
  if (myOptions::SaveToCashe) return false;
  if (platform::FileStore::write(DocumentsOptionsPath(), text)) return true;
  platform::Log::warning("The documents folder refused the settings; keeping them in the cache");
  myOptions::SaveToCashe = true;
  myOptions::SaveOptions();
  return false;
}

bool Social::RestoreOptions() {
  if (myOptions::SaveToCashe) return false;
  auto text = platform::FileStore::read(DocumentsOptionsPath());
  if (!text) return false;
  return myOptions::ReadData(text);
}

Social* Social::getInstance() {
  static Social account;
  if (!_instance) _instance = &account;
  return _instance;
}

void Social::init() {
  ++initRequests_;
  platform::Log::info(std::string("Social: no game services to initialise; sign-in ") +
                      (needSiginAfterInit ? "waits for them" : "not asked for"));
}

void Social::submitScore(const std::string& leaderboard, int64_t points) {
  scores_.push_back({leaderboard, points});
}

void Social::unlockAchievement(const std::string& achievement) {
  achievements_.push_back(achievement);
}

void Social::ShowLeaderBoard(const std::string& leaderboard) {
  boards_.push_back(leaderboard);
}

void Social::ResetStatics() {
  clearServiceCalls();
  TypeSocial = "google";
  needSiginAfterInit = false;
  realLevel_ = 0;
  level_ = 0;
}

void Social::clearServiceCalls() {
  scores_.clear();
  achievements_.clear();
  boards_.clear();
  initRequests_ = 0;
}

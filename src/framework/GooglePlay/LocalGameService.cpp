/*
 * Acts as the game service on the local machine, keeping one account with its achievements and
 * score boards in an XML file. Methods that need account data read the whole file afresh, and
 * those that change it write it back whole. Reports reach the listener inside the call that causes
 * them, so state must be settled before reporting, as a listener may call straight back in.
 */
#include "framework/GooglePlay/LocalGameService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <random>

#include "framework/Files/FileManager.h"
#include "platform/FileStore.h"
#include "platform/Log.h"
#include "platform/XmlText.h"

namespace {

constexpr int kIdDigits = 21;

// The leading space lets attributes be joined directly: id and 7 give " id='7'".
std::string attribute(const std::string& name, const std::string& value) {
  return " " + name + "='" + platform::XmlText::escapeAttribute(value) + "'";
}

}  // namespace

std::filesystem::path LocalGameService::AccountPath() {
  return FileManager::GetKalmora2Dir() / "account.xml";
}

// There is nothing to start; the report comes at once.
void LocalGameService::initialise() {
  if (listener()) listener()->onInitialised();
}

// Fills in only what is missing, so an id once stored is used again at later sign-ins. The account
// is written before the sign-in counts; a failed write leaves signedIn_ as it was. The silent flag
// is ignored.
bool LocalGameService::signIn(bool) {
  Account account = read();
  if (account.id.empty()) account.id = newPlayerId();
  if (account.alias.empty()) account.alias = systemUserName();
  if (!write(account)) {
    if (listener()) listener()->onSignInFailed("the account file cannot be written");
    return false;
  }
  // Set before the report, since onSignedIn asks for player(), which gives none while signed out.
  signedIn_ = true;
  if (listener()) listener()->onSignedIn();
  return true;
}

void LocalGameService::signOut() {
  // Lowered before the report, since onSignedOut may sign in again at once; lowering it afterwards
  // would undo that.
  signedIn_ = false;
  if (listener()) listener()->onSignedOut();
}

// The alias serves as both names. If the account file has gone missing since the sign-in, the
// player comes back with an empty id.
std::optional<GameService::Player> LocalGameService::player() const {
  if (!signedIn_) return std::nullopt;
  const Account account = read();
  return Player{.id = account.id, .displayName = account.alias, .alias = account.alias};
}

void LocalGameService::loadAchievements() {
  if (!listener()) return;
  std::vector<Achievement> list;
  // The file holds earned achievements only, so each takes the default state Unlocked.
  for (const std::string& id : read().achievements) list.push_back({.id = id});
  listener()->onAchievementsLoaded(list);
}

// Like the platform services, an unlock is followed by a fresh report of the achievements.
void LocalGameService::unlock(const std::string& achievement) {
  if (!signedIn_ || achievement.empty()) return;
  Account account = read();
  // A repeated unlock ends here, with no write and no new report.
  if (!account.achievements.insert(achievement).second) return;
  if (write(account)) loadAchievements();
}

void LocalGameService::submitScore(const std::string& leaderboard, double points) {
  // NaN and infinity are turned away, since converting either to an integer is undefined.
  if (!signedIn_ || leaderboard.empty() || !std::isfinite(points)) return;
  Account account = read();
  std::vector<int64_t>& scores = account.boards[leaderboard];
  // The fraction is dropped, so 99.9 is kept as 99. Equal scores are each kept, and sorting from
  // the highest down makes the resize drop the lowest.
  scores.push_back(static_cast<int64_t>(points));
  std::sort(scores.begin(), scores.end(), std::greater<>());
  if (scores.size() > ScoresPerBoard) scores.resize(ScoresPerBoard);
  write(account);
}

void LocalGameService::showLeaderboard(const std::string& leaderboard) {
  std::string line = "Leaderboard " + leaderboard + ":";
  // Appended piece by piece: g++ warns of overlapping copies (-Wrestrict) in " " + number.
  for (int64_t points : Scores(leaderboard)) line.append(" ").append(std::to_string(points));
  platform::Log::info(line);
}

// A board without an entry gives an empty list. The order is the one stored in the file, which
// submitScore leaves highest first.
std::vector<int64_t> LocalGameService::Scores(const std::string& leaderboard) {
  const Account account = read();
  const auto board = account.boards.find(leaderboard);
  return board == account.boards.end() ? std::vector<int64_t>{} : board->second;
}

std::set<std::string> LocalGameService::UnlockedAchievements() {
  return read().achievements;
}

// A missing file gives an empty account without a warning, as on a first start. A file that cannot
// be parsed or lacks the account element is moved aside first, so the next write does not replace
// it.
LocalGameService::Account LocalGameService::read() {
  Account account;
  const auto text = platform::FileStore::read(AccountPath());
  if (!text) return account;
  pugi::xml_document document;
  if (!document.load_string(text->c_str()) || !document.child("account")) {
    const std::filesystem::path aside = AccountPath().string() + ".broken";
    platform::Log::warning("The account file " + AccountPath().string() + " is broken; kept as " +
                           aside.string() + ", starting a new account");
    // A failed rename is not reported; the unreadable file then stays in place until the next
    // write replaces it.
    std::error_code ignored;
    std::filesystem::rename(AccountPath(), aside, ignored);
    return account;
  }
  const pugi::xml_node node = document.child("account");
  account.id = node.attribute("id").value();
  account.alias = node.attribute("alias").value();
  for (const pugi::xml_node item : node.children("achievement"))
    if (const std::string id = item.attribute("id").value(); !id.empty())
      account.achievements.insert(id);
  for (const pugi::xml_node board : node.children("board")) {
    // Boards with the same id are merged into one list, and a score without points reads as 0.
    std::vector<int64_t>& scores = account.boards[board.attribute("id").value()];
    for (const pugi::xml_node score : board.children("score"))
      scores.push_back(score.attribute("points").as_llong());
  }
  return account;
}

// FileStore writes a temporary file and renames it, so a crash never leaves half an account.
bool LocalGameService::write(const Account& account) {
  std::string text =
      "<account" + attribute("id", account.id) + attribute("alias", account.alias) + ">\n";
  for (const std::string& id : account.achievements)
    text += "  <achievement" + attribute("id", id) + "/>\n";
  for (const auto& [board, scores] : account.boards) {
    text += "  <board" + attribute("id", board) + ">\n";
    for (int64_t points : scores) text += "    <score points='" + std::to_string(points) + "'/>\n";
    text += "  </board>\n";
  }
  text += "</account>\n";
  // The result matters to callers: signIn reports a failure from it, and unlock then leaves out
  // its fresh report.
  if (platform::FileStore::write(AccountPath(), text)) return true;
  platform::Log::error("The account file " + AccountPath().string() + " was not written");
  return false;
}

// Builds the id as text, because 21 digits do not fit a 64-bit integer. The first digit is kept
// from being zero: a draw of 0 gives 1, 8 gives 9, and 9 wraps round to 1.
std::string LocalGameService::newPlayerId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 9);
  std::string id(1, static_cast<char>('1' + digit(device) % 9));
  while (id.size() < kIdDigits) id += static_cast<char>('0' + digit(device));
  return id;
}

// The first variable that is set and not empty wins; the fixed name at the end means the alias is
// not left empty.
std::string LocalGameService::systemUserName() {
  for (const char* name : {"USER", "LOGNAME", "USERNAME"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "Player";
}

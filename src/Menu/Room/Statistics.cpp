/*
 * Shows the top players' pages and plays the replay whose page is open. OnOK() takes the replay id
 * from the page's address and starts the local file, or downloads it first and continues in
 * onReplayArrived(). StartReplay() reads the map number and either starts the game or fetches the
 * map's package, after which onMapUnpacked() starts it. The window closes itself only when a game
 * has really started, and the late callbacks check isDisposed() because they can arrive after
 * closing.
 */
#include "Menu/Room/Statistics.h"

#include <optional>
#include <utility>

#include "Engine/Game.h"
#include "Engine/Panel/InformPanel.h"
#include "Menu/OnlineWindows.h"
#include "Menu/Room/CustomMapPackage.h"
#include "Menu/Room/ReplayId.h"
#include "Menu/Room/Rooms.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"
#include "framework/Files/FileManager.h"
#include "framework/Files/FileManagerEvent.h"
#include "framework/Files/myFile.h"
#include "framework/ReplayFile.h"
#include "platform/Folders.h"
#include "platform/Log.h"

namespace {

constexpr double kPageX = 100;
constexpr double kPageY = 100;
constexpr double kPageWidth = 1500;
constexpr double kPageHeight = 700;
constexpr double kSpinnerX = 820;
constexpr double kOpeningWaitMs = 1000;
constexpr double kReplayWaitMs = 2000;

// The recorded description separates the players' names with "?".
std::string playerList(std::string names) {
  for (char& c : names)
    if (c == '?') c = '|';
  return names;
}

// The display root starts the replay's game; without one nothing can.
ReplayFile::Starter gameStarter() {
  Game* game = Game::getInstance();
  if (!game) return nullptr;
  return [game](const std::string& name, const std::string& leaderboardId) {
    game->StartGame(name, leaderboardId, name, false);
  };
}

}  // namespace

Statistics::Statistics() = default;

Statistics::~Statistics() = default;

void Statistics::OnCreate() {
  SimpleRedWindow::OnCreate();
  if (buttonOk) buttonOk->setText(ReplayText);
  webView = std::make_shared<platform::WebView>();
  webView->setName("page");
  webView->setViewPort(kPageX, kPageY, kPageWidth, kPageHeight);
  addChild(webView);
  webView->loadURL(ServicePages::Top100());
  animate = OnlineWindows::AddSpinner(*this, kSpinnerX, ButtonRow);
  // A fixed time and not tied to the page: the spinner goes after one second whether or not the
  // page has loaded.
  waitFor(kOpeningWaitMs);
}

// The spinner turns until the timer hides it, or until what it waits for arrives.
void Statistics::waitFor(double ms) {
  animate->Wait();
  timer_ = OnlineWindows::Poll([this] { onTimer(); }, ms, 1);
}

// Hides the spinner but cancels nothing: a download that takes longer than the wait still reaches
// onReplayArrived() and starts the replay.
void Statistics::onTimer() {
  timer_->stop();
  if (animate) animate->Done();
}

void Statistics::OnOK(platform::Event*) {
  if (closedBeforeBuilt() || !webView) return;
  const std::optional<std::string> id =
      ReplayId::FromPage(webView->location(), ServicePages::GameInfoPrefix());
  // The page on show is not a replay's page, so OK has nothing to play.
  if (!id) return;
  fileName_ = *id + ".xml";
  // A replay fetched earlier is played from the folder without another download.
  if (FileManager::FileExists(fileName_, FileManager::GetKalmora2Dir())) {
    StartReplay(fileName_);
    return;
  }
  replayFiles_ = std::make_unique<FileManager>();
  // Both listeners are in place before the download is requested, so neither outcome can be
  // missed.
  replayFiles_->addEventListener(FileManagerEvent::FILELOADCOMPLETE,
                                 [this](platform::Event&) { onReplayArrived(true); });
  replayFiles_->addEventListener(FileManagerEvent::FILELOADERROR,
                                 [this](platform::Event&) { onReplayArrived(false); });
  replayFiles_->AddDownloadUrl(ServicePages::Replay(*id), fileName_);
  waitFor(kReplayWaitMs);
}

void Statistics::onReplayArrived(bool ok) {
  if (isDisposed()) return;
  if (animate) animate->Done();
  if (!ok) {
    platform::Log::warning("replay: " + fileName_ + " could not be fetched");
    return;
  }
  StartReplay(fileName_);
}

// Goes from file name to running game and stops at the first step that fails, leaving the window
// open. A name that safeChild() rejects and a file that cannot be read end the same way, with a
// warning.
void Statistics::StartReplay(const std::string& fileName) {
  const std::optional<std::filesystem::path> file =
      platform::Folders::safeChild(FileManager::GetKalmora2Dir(), fileName);
  const std::optional<std::string> text = file ? myFile::ReadXML(file->string()) : std::nullopt;
  if (!text) {
    platform::Log::warning("replay: " + fileName + " is not in the game folder");
    return;
  }
  std::optional<std::string> players;
  const std::optional<int32_t> map = ReplayFile::Read(*text, &players);
  if (!map) return;
  // The names are optional in a recording; without them the panel keeps what it showed before.
  if (players) {
    InformPanel::enemyUserName = playerList(*players);
    InformPanel::UpdateUserName(true);
  }
  // Numbers up to and including LastBuiltInNumber start at once; higher ones need their package
  // first.
  if (*map > CustomMapPackage::LastBuiltInNumber) {
    OnDownloadNewMap(*map);
    return;
  }
  if (ReplayFile::StartGame(*map, gameStarter())) Dispose();
}

void Statistics::OnDownloadNewMap(int32_t number) {
  customMap_ = number;
  // A wait left over from the opening or the replay download would otherwise hide the spinner
  // while the map is still being fetched.
  if (timer_) timer_->stop();
  if (animate) animate->Wait();
  map_ = std::make_unique<CustomMapPackage>(number, ServicePages::MapPackage(number),
                                            [this] { onMapUnpacked(); });
}

void Statistics::onMapUnpacked() {
  if (isDisposed()) return;
  if (animate) animate->Done();
  // Uses the number kept by OnDownloadNewMap(), since the callback brings none. If the game does
  // not start, the window stays open.
  if (ReplayFile::StartGame(customMap_, gameStarter())) Dispose();
}

void Statistics::OnBack(platform::Event* event) {
  // The new lobby is opened while this window still exists, before the base class handles Back.
  OnlineWindows::Open(*this, std::make_shared<Rooms>());
  needShowMenu = false;
  SimpleRedWindow::OnBack(event);
}

// The downloads and the unpacking may be reporting right now; they go with the window, and
// what they report meanwhile finds it closed.
void Statistics::Dispose() {
  // The timer's callback uses this window, so it is stopped before the page and the base are torn
  // down.
  if (timer_) timer_->stop();
  OnlineWindows::FreePage(webView);
  SimpleRedWindow::Dispose();
}

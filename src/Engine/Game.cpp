/*
 * Switches between the main menu and one game world from a single display root. Construction hooks
 * up logging and settings; reaching a stage loads the atlases, and their completion opens the menu
 * and starts the frame listener that ticks the world. StartGame and RestoreGame lead through
 * CreateWorld, Exit leads back through DestroyWorld, and the tutorial hooks stop the ticking to
 * show a help page. A menu or world being closed is held until the frame ends, since it may be
 * running the very call that closes it.
 */
#include "Engine/Game.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "Engine/GameEvents.h"
#include "Engine/Global.h"
#include "Engine/Main.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/WARWorld.h"
#include "Menu/DynamicMenu.h"
#include "Menu/HelpWindow.h"
#include "Menu/SimpleSmallWindow.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "framework/Files/AtlasEvent.h"
#include "framework/Files/FileManager.h"
#include "framework/SocketCommandSink.h"
#include "framework/Sound/SoundManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/bigImages/progress/code/ProgressAnimation.h"
#include "platform/AtomicFile.h"
#include "platform/DeferredQueue.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "zip/DownloadOfflineFiles.h"

using platform::ScrollContainer;

namespace {

// Keeps an object that may be on the call stack (a window closing from its own handler, the
// world ending inside its tick) alive until the frame is over.
void releaseAfterFrame(std::shared_ptr<platform::DisplayObject> object) {
  // The posted job does nothing; it is the captured pointer that keeps the object alive until the
  // queue drops the job.
  if (object) platform::DeferredQueue::post([object = std::move(object)] {});
}

}  // namespace

Game::Game(Screen screen, platform::Juggler& juggler) : juggler_(juggler) {
  instance_ = this;
  chatLog_.clear();
  lastChat_.clear();
  setName("Game");
  myOptions::DeleteLog();
  // The sink looks the instance up for each line instead of capturing this, so a line logged while
  // no Game exists is dropped. It is set before the cleanup below so that its report is passed on
  // too.
  platform::Log::setSink([](platform::Log::Level, const std::string& line) {
    if (Game* game = getInstance()) game->ShowMessage(line);
  });
  // Writes killed midway in an earlier run left their temporary files behind.
  if (const int stale = platform::AtomicFile::RemoveStale(FileManager::GetKalmora2Dir()))
    platform::Log::info("Removed " + std::to_string(stale) +
                        " temporary files of writes that never finished");
  FileManager::ProgressMessage = [](const std::string& text) {
    if (Game* game = getInstance()) game->ProgressMessage(text);
  };
  recordScreen(screen);
  UnitKinds::RegisterAll();
  initCore();
  DownloadOfflineFiles::DownloadFiles();
  myOptions::ApplyVolume();
  addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

Game::Game() : Game(Screen{}) {}

Game::~Game() {
  // The world is disposed while instance_ and the log sink are still in place, so what it logs on
  // the way out can still be shown.
  detachWorld();
  // A Game made later has taken over instance_ and the hooks; this one must then leave them alone.
  if (instance_ != this) return;
  instance_ = nullptr;
  platform::Log::setSink(nullptr);
  FileManager::ProgressMessage = nullptr;
}

void Game::recordScreen(const Screen& screen) {
  myOptions::screenDPI = screen.dpi;
  myOptions::screenResolutionX = screen.width;
  myOptions::screenResolutionY = screen.height;
  Global::Scale = Global::ScaleForDpi(screen.dpi);
}

// This desktop has no native game services, so their common core is never there.
void Game::initCore() {
  myOptions::Write2Log("Core is not supported");
}

void Game::onAddedToStage() {
  myOptions::stageWidth = stage()->stageWidth();
  myOptions::stageHeight = stage()->stageHeight();
  // Being added to a stage again refreshes the recorded size but does not load the atlases twice.
  if (atlases_) return;
  ShowProgress();
  atlases_ = std::make_unique<myAtlases>(juggler_);
  atlases_->addEventListener(AtlasEvent::COMPLETE, [this](platform::Event&) { onAtlasComplete(); });
}

void Game::onAtlasComplete() {
  HideProgress();
  OpenMenu();
  if (myOptions::showStats && !messageWindow_) {
    messageWindow_ = std::make_shared<SimpleSmallWindow>();
    addChild(messageWindow_);
    messageWindow_->Message(" Brevorn version " + std::to_string(myOptions::progVer));
  }
  if (Main* main = Main::getInstance()) main->InitActivateDeactivateEvents();
  addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { UpdateGame(); });
}

void Game::OpenMenu() {
  if (menu_) return;
  menu_ = std::make_shared<DynamicMenu>();
  addChild(menu_);
  SoundManager::getInstance().NextMusic(true);
}

void Game::CloseMenu() {
  if (!menu_) return;
  // Moving the pointer out first leaves menu_ null while the menu is disposed, so a nested
  // CloseMenu returns at once.
  std::shared_ptr<DynamicMenu> menu = std::move(menu_);
  menu->Dispose();
  menu->removeFromParent(true);
  releaseAfterFrame(std::move(menu));
}

void Game::GamePause(std::shared_ptr<platform::DisplayObject> window) {
  Stop();
  if (!window) return;
  if (platform::Stage* onStage = stage())
    onStage->addChild(std::move(window));
  else
    addChild(std::move(window));
}

bool Game::StartGame(const std::optional<std::string>& mapName, const std::string&,
                     const std::string&, bool) {
  // A missing map name compares unequal to the tutorial's, so it switches the tutorial off. Every
  // start resets the counters, even one that keeps the world.
  setTraning(mapName == TutorialMap);
  myOptions::ApplyVolume();
  CloseMenu();
  if (!mapName) {
    if (world_) {
      Active = true;
      world_->setVisible(true);
    }
    return false;
  }
  // Another map's world goes before the new one is made; the same map's world is kept and resumed.
  // After Exit there is no world, so starting the same map again sets Active and still creates one
  // below.
  if (mapName != lastMap_ && world_)
    DestroyWorld();
  else if (mapName == lastMap_)
    Active = true;
  ShowProgress();
  lastMap_ = mapName;
  if (myOptions::NeedReload) myOptions::NeedReload = myOptions::needReloadMap;
  RadarWindow::miniMapPath = RadarWindow::MapPicture(*mapName);
  // A failure is caught here so that HideProgress still runs; otherwise the panel would stay up
  // and the runtime unpaced.
  try {
    if (!world_) {
      CreateWorld();
    } else {
      world_->setVisible(true);
      CloseMenu();
    }
  } catch (const std::exception& error) {
    platform::Log::error(std::string("the game world could not be created: ") + error.what());
  }
  HideProgress();
  return false;
}

bool Game::RestoreGame(const std::string& name,
                       std::function<void(const std::string&)> restoreFailed) {
  std::optional<WARWorld::SavedGame> saved = WARWorld::ReadSavedGame(name);
  if (!saved) return false;
  restoreText_ = std::move(saved->text);
  // This may run long after RestoreGame has returned, when the map or the save fails to load. Exit
  // comes first, so the menu is already open when the caller hears the reason.
  restoreFailed_ = [restoreFailed = std::move(restoreFailed)](const std::string& message) {
    if (Game* game = Game::getInstance()) game->Exit();
    if (restoreFailed) restoreFailed(message);
  };
  StartGame(saved->mapName, {}, saved->mapName, true);
  // A world that was kept instead of made takes no save, and none waits for the next one.
  if (restoreText_) {
    platform::Log::warning("the saved game \"" + name +
                           "\" was not restored: no new world took it");
    restoreText_.reset();
    restoreFailed_ = nullptr;
  }
  return true;
}

void Game::CreateWorld() {
  const platform::Stage* onStage = stage();
  const double width = onStage ? onStage->stageWidth() : myOptions::stageWidth;
  const double height = onStage ? onStage->stageHeight() : myOptions::stageHeight;
  worldContainer_ = std::make_shared<ScrollContainer>(width, height);
  worldContainer_->setName("scrollContainer");
  // The setting counts thousandths above 0.98: a setting of 10 gives a rate of 0.99.
  worldContainer_->setDecelerationRate((980.0 + myOptions::decelerationRate) / 1000);
  addChild(worldContainer_);
  scrollContainer_ = worldContainer_;
  // The world sits a pixel right of and below what it is given; the map meets the view's corner.
  world_ = std::make_shared<WARWorld>(-1, -1, worldContainer_);
  world_->setEvents(&GameEvents::shared());
  // Before the stage: the map loads there, and the save follows it.
  if (restoreText_) {
    world_->setPendingSave({std::move(*restoreText_), std::move(restoreFailed_)});
    restoreText_.reset();
    restoreFailed_ = nullptr;
  }
  world_->setCommandSink(&SocketCommandSink::shared());
  InformPanel::Watch(world_->ledger());
  worldContainer_->addChild(world_);
  // Index 0 puts the world behind what the root already shows, such as the progress panel and the
  // message strip.
  setChildIndex(worldContainer_.get(), 0);
}

void Game::DestroyWorld() {
  // Detaching needs both pointers, so it comes before they are handed to the deferred queue.
  detachWorld();
  releaseAfterFrame(std::move(world_));
  releaseAfterFrame(std::move(worldContainer_));
  world_.reset();
  worldContainer_.reset();
}

// The world holds its container, so it must leave it or neither is ever freed.
void Game::detachWorld() {
  if (worldContainer_) worldContainer_->removeFromParent();
  if (!world_) return;
  world_->removeFromParent();
  world_->Dispose();
  // A world kept to the frame's end tells a root that may be gone by then nothing more.
  world_->setEvents(nullptr);
}

void Game::Exit(int32_t) {
  Active = false;
  if (world_) DestroyWorld();
  OpenMenu();
}

void Game::UpdateGame() {
  if (!world_ || !Active) return;
  try {
    // The tick may itself end in Exit, which empties world_; the deferred release keeps the object
    // alive until this call is back. After an exception Active stays set, so the next frame ticks
    // again.
    world_->UpdateGame();
  } catch (const std::exception& error) {
    platform::Log::error(std::string("error in the game's frame: ") + error.what());
  }
}

void Game::ShowMessage(const std::string& text, bool) {
  if (myOptions::showStats) myOptions::Write2Log(text);
}

void Game::Message(const std::string& text) {
  if (!messageWindow_) {
    ShowMessage(text);
    return;
  }
  // Windows added since the last message may cover the strip; it is moved to the top only when it
  // is not there already.
  if (getChildIndex(messageWindow_.get()) != numChildren() - 1)
    setChildIndex(messageWindow_.get(), numChildren() - 1);
  messageWindow_->Message(text);
}

Game::ProgressPanel& Game::progress() {
  if (!progress_) {
    progress_ = std::make_shared<ProgressPanel>();
    progress_->setName("progress");
  }
  return *progress_;
}

void Game::ShowProgress() {
  ProgressPanel& panel = progress();
  // A panel already on show is neither centred nor added again. On a stage 1280 wide, a panel of
  // 200 is placed at x = 540.
  if (panel.parent() != this) {
    panel.setPosition(myOptions::stageWidth / 2.0 - panel.width() / 2,
                      myOptions::stageHeight / 2.0 - panel.height() / 2);
    addChild(progress_);
  }
  panel.setVisible(true);
  panel.play();
  // What loads behind the panel need not wait for the frame clock.
  if (platform::Runtime* runtime = platform::Runtime::instance()) runtime->setPaced(false);
}

void Game::HideProgress() {
  // Pacing comes back even when no panel was ever made. The panel itself is kept for the next
  // load.
  if (platform::Runtime* runtime = platform::Runtime::instance()) runtime->setPaced(true);
  if (!progress_) return;
  progress_->stop();
  progress_->removeFromParent();
}

void Game::ProgressMessage(const std::string& text) {
  progress().Message(text);
}

void Game::ProgressMessageAdd(const std::string& text) {
  progress().MessageAdd(text);
}

void Game::Chat(const std::string& text) {
  // Only the latest line is compared, so "a", "b", "a" keeps all three.
  if (text == lastChat_) return;
  lastChat_ = text;
  chatLog_.push_back(text);
  if (chatLog_.size() > ChatLines) chatLog_.pop_front();
}

void Game::SetScroolContainer(std::shared_ptr<ScrollContainer> container) {
  scrollContainer_ = std::move(container);
}

void Game::DisableScroll() {
  auto container = scrollContainer_.lock();
  // The horizontal policy speaks for both, as the two are set together. The container is held
  // weakly, so one that has been freed is simply passed over.
  if (!container || container->horizontalScrollPolicy() == ScrollContainer::ScrollPolicy::Off)
    return;
  container->setHorizontalScrollPolicy(ScrollContainer::ScrollPolicy::Off);
  container->setVerticalScrollPolicy(ScrollContainer::ScrollPolicy::Off);
}

void Game::EnableScroll() {
  auto container = scrollContainer_.lock();
  if (!container || container->horizontalScrollPolicy() == ScrollContainer::ScrollPolicy::On)
    return;
  container->setHorizontalScrollPolicy(ScrollContainer::ScrollPolicy::On);
  container->setVerticalScrollPolicy(ScrollContainer::ScrollPolicy::On);
}

void Game::setTraning(bool on) {
  traning_ = on;
  workers_ = 0;
  warriors_ = 0;
  goldPageShown_ = false;
  goldThreshold_ = 0;
}

void Game::OpenTrainingPage(int page) {
  // Room for two digits and the terminator: page 1 gives "01", while a page of three digits would
  // be cut to its first two.
  char number[3];
  std::snprintf(number, sizeof number, "%02d", page);
  const std::string path = "offline/" + myOptions::Language + "_traning" + number + ".html";
  GamePause(std::make_shared<HelpWindow>(FileManager::GetOfflineDirSTR(path, true)));
}

void Game::OnStart() {
  if (traning_) OpenTrainingPage(1);
}

void Game::BuildingDeploy(int32_t code, int32_t side, myUnit*) {
  if (!traning_ || side != kLocalSide) return;
  // Nothing is counted here, so each farm or barrack the local side finishes opens its page again.
  if (code == MemoryManager::cFarm)
    OpenTrainingPage(2);
  else if (code == MemoryManager::cBarrack)
    OpenTrainingPage(5);
}

void Game::CreateUnit(int32_t code, int32_t side) {
  if (!traning_ || side != kLocalSide) return;
  // The counter rises only for the matching code, and testing for equality opens the page once:
  // the second peasant opens it, the third passes by.
  if (code == MemoryManager::cPeasant && ++workers_ == kWorkersForGoldPage)
    OpenTrainingPage(3);
  else if (code == MemoryManager::cWarrior && ++warriors_ == kWarriorsForPage)
    OpenTrainingPage(6);
}

void Game::IncreaseGold(double gold) {
  if (!traning_) return;
  // Until the second peasant the threshold follows the gold; then it stands still. If the last
  // change before that left 100 gold, the threshold is 120, so 120 opens nothing and 121 opens the
  // page, once per tutorial run.
  if (workers_ < kWorkersForGoldPage) {
    goldThreshold_ = gold + kGoldStep;
  } else if (gold > goldThreshold_ && !goldPageShown_) {
    goldPageShown_ = true;
    OpenTrainingPage(4);
  }
}

/*
 * These tests drive one Game on a bare 1280 x 720 stage, with a juggler that moves only when a
 * test steps it. The usual path is build, then clock steps until the atlases are loaded and the
 * menu opens, then start for a world and Exit back to the menu. Dialogs and tutorial pages are
 * looked up as children of the stage, not of the game. Options, chat log and scale are static
 * state, so each fixture begins from FreshStatics. Objects that leave the display tree may wait in
 * the DeferredQueue, which is run before a test checks that they are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/MissionRecord.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/TinyAssets.h"
#include "Engine/WARWorld.h"
#include "Menu/DynamicMenu.h"
#include "Menu/HelpWindow.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/SimpleSmallWindow.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "framework/Files/FileManager.h"
#include "img/bigImages/progress/code/ProgressAnimation.h"
#include "platform/DeferredQueue.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

namespace fs = std::filesystem;
using platform::ScrollContainer;
using Policy = platform::ScrollContainer::ScrollPolicy;

namespace {

fs::path logFile() {
  return FileManager::GetKalmora2Dir() / "info.log";
}

// Log lines end in "\r", and binary mode hands them over unconverted. A log that does not exist
// reads as an empty string.
std::string readLog() {
  std::ifstream in(logFile(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A display root on a bare stage with a hand-stepped clock and a tiny art folder.
class GameTest : public FreshStatics {
 protected:
  GameTest() {
    // No welcome window at the menu's first opening: these tests open their own dialogs.
    myOptions::Hello = 0;
  }
  // The stage lets go of its children first, including dialogs a test left open, then the fixture
  // drops its own reference to the game. The queue runs last, so releases put off by either step
  // happen while the juggler and the assets still exist.
  ~GameTest() override {
    stage->removeChildren(0, -1, true);
    game.reset();
    platform::DeferredQueue::run();
  }

  void build(Game::Screen screen = {}) {
    game = std::make_shared<Game>(screen, juggler);
    stage->addChild(game);
  }
  // Steps the clock until the atlases have loaded and the main menu is open.
  void loadAtlases() {
    // Ten steps are the upper limit, so a load that never finishes fails the test instead of
    // hanging it. The ASSERT below leaves only this helper; the calling test runs on.
    for (int step = 0; step < 10 && !game->menu(); ++step) juggler.advanceTime(1.0 / 30);
    ASSERT_NE(game->menu(), nullptr);
  }
  void startUp() {
    build();
    loadAtlases();
  }
  // Each call puts a new record in place before StartGame, so the options name the same map as the
  // argument and two starts in one test share no record.
  void start(const std::string& map) {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", map);
    WARWorld::setOptionsMap(record);
    platform::Log::startCapture();
    game->StartGame(map);
    platform::Log::stopCapture();
  }
  // The addresses of the page windows on the stage, in stage order.
  std::vector<std::string> pages() const {
    std::vector<std::string> urls;
    for (int i = 0; i < stage->numChildren(); ++i)
      if (auto* page = dynamic_cast<HelpWindow*>(stage->getChildAt(i))) urls.push_back(page->url());
    return urls;
  }
  static bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction is unsigned and would wrap round for a
    // text shorter than the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  TinyAssets assets;
  // Members are destroyed in reverse order: the game's reference goes before the stage, and the
  // juggler the game was given outlives both.
  platform::Juggler juggler;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
  std::shared_ptr<Game> game;
};

TEST_F(GameTest, ScaleComesFromTheScreenDensity) {
  struct Case {
    double dpi;
    double scale;
  };
  // The cases fit dpi / 192 with a floor of 1: 320 / 192 is 5/3 and 480 / 192 is 2.5, while 160 /
  // 192 is about 0.83 and is held at 1.
  for (const Case& c : {Case{96, 1}, Case{160, 1}, Case{320, 5.0 / 3}, Case{480, 2.5}}) {
    // This root never joins the stage, so the constructor alone has to set the scale and the
    // screen options.
    Game root(Game::Screen{c.dpi, 1920, 1080}, juggler);
    EXPECT_DOUBLE_EQ(Global::Scale, c.scale) << c.dpi << " dpi";
    EXPECT_EQ(myOptions::screenDPI, c.dpi);
    EXPECT_EQ(myOptions::screenResolutionX, 1920);
    EXPECT_EQ(myOptions::screenResolutionY, 1080);
  }
}

TEST_F(GameTest, StartDeletesTheLogAndAlwaysWritesTheCoreLine) {
  fs::create_directories(logFile().parent_path());
  // The unnamed stream closes at the end of this statement, so the old line is on disk before the
  // game starts.
  std::ofstream(logFile()) << "a line of the last run\r";
  build();
  EXPECT_EQ(readLog(), "Core is not supported\r");
}

// A write killed midway leaves its temporary file beside the target; the next start removes it
// and nothing else.
TEST_F(GameTest, StartRemovesTheTemporaryFilesOfWritesKilledMidway) {
  const fs::path folder = FileManager::GetKalmora2Dir();
  // Each of these names is a dot, the target's name, another dot and six letters or digits. They
  // lie at three depths, so the clean-up has to go down into subfolders.
  const std::vector<fs::path> stale = {folder / ".options.xml.a1B2c3",
                                       folder / "maps" / ".31_MULT.tmx.Zz0912",
                                       folder / "offline" / "img" / ".ic_humside.png.QWErty"};
  // Each name misses the pattern somewhere: ".options.xml.a1B2" ends in four characters instead of
  // six, ".x.ab-cde" has six but one is a hyphen, and "save.xml" has no leading dot.
  const std::vector<fs::path> kept = {folder / ".nomedia", folder / "save.xml",
                                      folder / ".options.xml.a1B2", folder / "maps" / "31_MULT.tmx",
                                      folder / "offline" / ".x.ab-cde"};
  // Both lists are written in the same way with the same content, so only the name can decide
  // which files survive.
  for (const auto& files : {stale, kept})
    for (const fs::path& file : files) {
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "left";
    }
  build();
  for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(GameTest, LoadsTheAtlasesBehindTheProgressPanelThenOpensTheMenu) {
  build();
  EXPECT_EQ(myOptions::stageWidth, 1280);
  EXPECT_EQ(myOptions::stageHeight, 720);
  ASSERT_NE(game->progressPanel(), nullptr);
  EXPECT_EQ(game->progressPanel()->parent(), game.get());
  EXPECT_EQ(game->menu(), nullptr);

  // A single step brings the load to the halfway text; loadAtlases then carries on from there
  // rather than starting over.
  juggler.advanceTime(1.0 / 30);
  EXPECT_EQ(game->progressPanel()->label()->text(), "load atlases 50 % ...");
  loadAtlases();
  EXPECT_EQ(game->progressPanel()->parent(), nullptr);
  EXPECT_EQ(game->menu()->parent(), game.get());
  EXPECT_STREQ(game->menu()->typeName(), "DynamicMenu");
  EXPECT_EQ(game->menu()->getChildAt(0), game->menu()->scrollContainer());
  EXPECT_NE(game->menu()->getChildByName("title"), nullptr);
  EXPECT_NE(game->menu()->getChildByName("buttons"), nullptr);
  EXPECT_EQ(game->messageWindow(), nullptr);
}

TEST_F(GameTest, StartGameLeavesTheMenuForANewWorldAtTheBottom) {
  startUp();
  start("m1");
  EXPECT_EQ(game->menu(), nullptr);
  ASSERT_NE(game->world(), nullptr);
  // The world sits inside a scroll container, and it is that container which is the game's lowest
  // child.
  EXPECT_EQ(game->getChildAt(0), game->world()->parent());
  EXPECT_EQ(game->progressPanel()->parent(), nullptr);
  EXPECT_EQ(RadarWindow::miniMapPath, "minimap_m1.png");
  auto* container = dynamic_cast<ScrollContainer*>(game->world()->parent());
  ASSERT_NE(container, nullptr);
  EXPECT_DOUBLE_EQ(container->decelerationRate(), 0.98);
  EXPECT_EQ(container->viewWidth(), 1280);
}

TEST_F(GameTest, TheSameMapAfterExitGetsANewWorld) {
  startUp();
  start("m1");
  // A weak pointer does not keep the world alive, and unlike a compared address it cannot be
  // fooled by a new world placed in the same memory.
  std::weak_ptr<platform::DisplayObject> first = game->world()->weak_from_this();
  game->Exit(0);
  EXPECT_EQ(game->world(), nullptr);
  EXPECT_FALSE(game->Active);
  ASSERT_NE(game->menu(), nullptr);
  platform::DeferredQueue::run();
  EXPECT_TRUE(first.expired());

  start("m1");
  ASSERT_NE(game->world(), nullptr);
  EXPECT_TRUE(game->Active);
  EXPECT_EQ(game->menu(), nullptr);
}

TEST_F(GameTest, TheSameMapWhileItsWorldExistsOnlyShowsIt) {
  startUp();
  start("m1");
  WARWorld* world = game->world();
  // Hiding the world and stopping the game first makes both effects of the second start visible;
  // otherwise the checks below would pass without it.
  world->setVisible(false);
  game->Active = false;
  start("m1");
  EXPECT_EQ(game->world(), world);
  EXPECT_TRUE(world->visible());
  EXPECT_TRUE(game->Active);
}

TEST_F(GameTest, AnotherMapReplacesTheWorld) {
  startUp();
  start("m1");
  std::weak_ptr<platform::DisplayObject> first = game->world()->weak_from_this();
  start("m2");
  platform::DeferredQueue::run();
  EXPECT_TRUE(first.expired());
  ASSERT_NE(game->world(), nullptr);
  // The one child left is the new world's container: the old container, the menu and the progress
  // panel have all been taken off.
  EXPECT_EQ(game->numChildren(), 1);
}

TEST_F(GameTest, NoMapNameOnlyResumesAWorldThatExists) {
  startUp();
  game->StartGame(std::nullopt);
  EXPECT_EQ(game->world(), nullptr);
  EXPECT_FALSE(game->Active);

  start("m1");
  game->Active = false;
  game->world()->setVisible(false);
  game->StartGame(std::nullopt);
  EXPECT_TRUE(game->Active);
  EXPECT_TRUE(game->world()->visible());
}

TEST_F(GameTest, ExitWithoutAWorldOnlyReopensTheMenu) {
  startUp();
  DynamicMenu* menu = game->menu();
  game->Exit(0);
  EXPECT_EQ(game->menu(), menu);

  // Without a world this call still closes the menu, which leaves the game with neither. Exit then
  // has to make a new menu, whereas the first Exit kept the open one.
  game->StartGame(std::nullopt);
  ASSERT_EQ(game->menu(), nullptr);
  game->Exit(0);
  ASSERT_NE(game->menu(), nullptr);
  EXPECT_EQ(game->menu()->parent(), game.get());
  EXPECT_EQ(game->world(), nullptr);
}

TEST_F(GameTest, TheWorldTicksOnlyWhileActive) {
  startUp();
  start("m1");
  WARWorld* world = game->world();
  game->Active = false;
  const int32_t before = world->EventTime;
  // Both clocks are stepped here, so neither may tick the world while the game is inactive.
  juggler.advanceTime(1.0 / 30);
  stage->advanceTime(1.0 / 30);
  EXPECT_EQ(world->EventTime, before);
  game->Start();
  // The juggler stands still from here on. Two stage steps give exactly two ticks, so the stage
  // drives the world.
  stage->advanceTime(1.0 / 30);
  stage->advanceTime(1.0 / 30);
  EXPECT_EQ(world->EventTime, before + 2);
}

TEST_F(GameTest, ChatKeepsTwentyLinesAndDropsARepeat) {
  build();
  Game::Chat("a");
  Game::Chat("a");
  Game::Chat("b");
  Game::Chat("a");
  // Only a line equal to the one just before it is dropped: a, a, b, a becomes a, b, a. The extra
  // parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ(Game::ChatLog(), (std::deque<std::string>{"a", "b", "a"}));

  // Three lines plus eighteen make 21, one more than the log holds, so the oldest "a" falls out
  // and "b" moves to the front.
  for (int i = 0; i < 18; ++i) Game::Chat("line " + std::to_string(i));
  ASSERT_EQ(Game::ChatLog().size(), 20u);
  EXPECT_EQ(Game::ChatLog().front(), "b");
  EXPECT_EQ(Game::ChatLog().back(), "line 17");
}

TEST_F(GameTest, WithoutStatisticsMessagesGoNowhere) {
  startUp();
  game->Message("hello");
  game->ShowMessage("there");
  platform::Log::startCapture();
  platform::Log::info("a warning");
  platform::Log::stopCapture();
  // The whole file is compared, so neither ShowMessage nor the captured warning may have added a
  // line.
  EXPECT_EQ(readLog(), "Core is not supported\r");
  EXPECT_EQ(game->messageWindow(), nullptr);
  EXPECT_TRUE(Game::ChatLog().empty());
}

TEST_F(GameTest, WithStatisticsMessagesReachTheLogAndTheStrip) {
  // The option has to be set before the start, since the strip is expected as soon as the menu is
  // open.
  myOptions::showStats = true;
  startUp();
  ASSERT_NE(game->messageWindow(), nullptr);
  EXPECT_EQ(game->messageWindow()->text(), " Brevorn version 4");
  game->ShowMessage("to the log");
  platform::Log::startCapture();
  platform::Log::info("a warning");
  platform::Log::stopCapture();
  // The tiny atlas has no glyphs for the menu's title: those lines come between.
  const std::string log = readLog();
  EXPECT_EQ(log.rfind("Core is not supported\r", 0), 0u) << log;
  // The leading "\r" in the expected ending proves that "to the log" begins a line of its own.
  EXPECT_TRUE(endsWith(log, "\rto the log\ra warning\r")) << log;

  start("m1");
  game->Message("on the strip");
  EXPECT_EQ(game->messageWindow()->text(), "on the strip");
  // Index -1 counts from the end, so the strip must still be on top after the world has been
  // added.
  EXPECT_EQ(game->getChildAt(-1), game->messageWindow());
  EXPECT_EQ(Game::ChatLog().back(), "on the strip");
}

TEST_F(GameTest, ProgressPanelIsCentredAndKeepsItsText) {
  startUp();
  game->ShowProgress();
  auto* panel = game->progressPanel();
  EXPECT_EQ(game->getChildAt(-1), panel);
  EXPECT_DOUBLE_EQ(panel->x(), 640 - panel->width() / 2);
  EXPECT_DOUBLE_EQ(panel->y(), 360 - panel->height() / 2);
  // The static call finds this game's panel and replaces its text, while ProgressMessageAdd
  // appends after a line break.
  FileManager::ProgressMessage("Load map 10%");
  game->ProgressMessageAdd("second");
  EXPECT_EQ(panel->label()->text(), "Load map 10%\nsecond");
  game->HideProgress();
  EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(GameTest, ShiftSwitchesScrollingOfTheCurrentContainer) {
  startUp();
  ScrollContainer* menuView = game->menu()->scrollContainer();
  ASSERT_NE(menuView, nullptr);
  game->DisableScroll();
  EXPECT_EQ(menuView->horizontalScrollPolicy(), Policy::Off);
  EXPECT_EQ(menuView->verticalScrollPolicy(), Policy::Off);
  game->EnableScroll();
  EXPECT_EQ(menuView->horizontalScrollPolicy(), Policy::On);
  EXPECT_EQ(menuView->verticalScrollPolicy(), Policy::On);

  // Only the horizontal policy is looked at.
  menuView->setHorizontalScrollPolicy(Policy::Off);
  // With the horizontal policy already Off the call changes nothing, so the vertical one stays On.
  game->DisableScroll();
  EXPECT_EQ(menuView->verticalScrollPolicy(), Policy::On);

  start("m1");
  auto* gameView = dynamic_cast<ScrollContainer*>(game->world()->parent());
  game->DisableScroll();
  EXPECT_EQ(gameView->horizontalScrollPolicy(), Policy::Off);
  game->Exit(0);
  platform::DeferredQueue::run();
  // The game's container is gone and the new menu has its own.
  game->EnableScroll();
  EXPECT_EQ(game->menu()->scrollContainer()->horizontalScrollPolicy(), Policy::On);
}

TEST_F(GameTest, APausingDialogThatClosesResumesTheGameWhileAnotherIsOpen) {
  startUp();
  game->Start();
  auto pause = std::make_shared<HelpWindow>("pause");
  auto page = std::make_shared<HelpWindow>("page");
  game->GamePause(pause);
  game->GamePause(page);
  EXPECT_FALSE(game->Active);
  EXPECT_EQ(stage->getChildAt(-1), page.get());
  // Closing the upper page sets the game going although the first dialog is still on the stage;
  // WindowExists turns false only after the last one closes.
  page->OnOK();
  EXPECT_TRUE(game->Active);
  EXPECT_TRUE(SimpleRedWindow::WindowExists());
  EXPECT_EQ(pause->parent(), stage.get());
  pause->OnOK();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
}

TEST_F(GameTest, AnOpenDialogHidesTheMenuButtonsUntilItCloses) {
  startUp();
  DynamicMenu* menu = game->menu();
  // The window is never added to the stage: creating it is enough to block the menu. OnBack leaves
  // it open, and only OnOK releases the menu.
  auto window = std::make_shared<HelpWindow>("page");
  EXPECT_FALSE(menu->touchable());
  EXPECT_FALSE(menu->getChildByName("buttons")->visible());
  window->OnBack();
  EXPECT_TRUE(SimpleRedWindow::WindowExists());
  window->OnOK();
  EXPECT_TRUE(menu->touchable());
  EXPECT_TRUE(menu->getChildByName("buttons")->visible());
}

class GameTutorialTest : public GameTest {
 protected:
  GameTutorialTest() {
    startUp();
    game->setTraning(true);
  }
  // Cuts the folder off a page's address. An address without a slash comes back whole, because
  // npos + 1 is 0, and an index past the last page throws from at().
  std::string page(int index) const {
    const std::string url = pages().at(index);
    return url.substr(url.rfind('/') + 1);
  }
};

TEST_F(GameTutorialTest, EveryOwnFarmAndBarracksOpensItsPage) {
  game->BuildingDeploy(MemoryManager::cFarm, 1, nullptr);
  // The second argument is the owner. Owner 2 opens no page and neither does the castle, so five
  // calls give three pages.
  game->BuildingDeploy(MemoryManager::cFarm, 2, nullptr);
  game->BuildingDeploy(MemoryManager::cFarm, 1, nullptr);
  game->BuildingDeploy(MemoryManager::cBarrack, 1, nullptr);
  game->BuildingDeploy(MemoryManager::cCastl, 1, nullptr);
  ASSERT_EQ(pages().size(), 3u);
  EXPECT_EQ(page(0), "en_traning02.html");
  EXPECT_EQ(page(1), "en_traning02.html");
  EXPECT_EQ(page(2), "en_traning05.html");
  EXPECT_FALSE(game->Active);
}

TEST_F(GameTutorialTest, WorkerAndWarriorPagesOpenAtExactCounts) {
  game->CreateUnit(MemoryManager::cPeasant, 1);
  game->CreateUnit(MemoryManager::cPeasant, 2);
  EXPECT_TRUE(pages().empty());
  // This is the second peasant of player 1, as the one of player 2 does not count, and it opens
  // the page. The third opens nothing, and six warriors add just one page.
  game->CreateUnit(MemoryManager::cPeasant, 1);
  game->CreateUnit(MemoryManager::cPeasant, 1);
  for (int i = 0; i < 6; ++i) game->CreateUnit(MemoryManager::cWarrior, 1);
  ASSERT_EQ(pages().size(), 2u);
  EXPECT_EQ(page(0), "en_traning03.html");
  EXPECT_EQ(page(1), "en_traning06.html");
}

TEST_F(GameTutorialTest, GoldPageOpensOnceAndOnlyAfterTheSecondWorker) {
  game->IncreaseGold(100);
  game->IncreaseGold(500);
  game->CreateUnit(MemoryManager::cPeasant, 1);
  // The argument is the gold total, not the gain. The last value before the second worker is 1000,
  // so 1020 is not yet enough and 1021 opens the page.
  game->IncreaseGold(1000);
  game->CreateUnit(MemoryManager::cPeasant, 1);
  ASSERT_EQ(pages().size(), 1u);
  EXPECT_EQ(page(0), "en_traning03.html");
  // The threshold is 20 above the last gold seen before the second worker.
  game->IncreaseGold(1020);
  EXPECT_EQ(pages().size(), 1u);
  game->IncreaseGold(1021);
  game->IncreaseGold(5000);
  ASSERT_EQ(pages().size(), 2u);
  EXPECT_EQ(page(1), "en_traning04.html");
}

TEST_F(GameTutorialTest, OutsideTheTutorialNothingOpens) {
  game->setTraning(false);
  game->OnStart();
  game->BuildingDeploy(MemoryManager::cFarm, 1, nullptr);
  game->CreateUnit(MemoryManager::cPeasant, 1);
  game->CreateUnit(MemoryManager::cPeasant, 1);
  game->IncreaseGold(5000);
  EXPECT_TRUE(pages().empty());
}

TEST_F(GameTutorialTest, TheTutorialMapStartsTheTutorialAndAnyOtherEndsIt) {
  start(Game::TutorialMap);
  EXPECT_TRUE(game->traning());
  start("hummission2");
  EXPECT_FALSE(game->traning());
}

}  // namespace

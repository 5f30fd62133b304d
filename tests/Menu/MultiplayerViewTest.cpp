/*
 * Runs the window that lists games in progress, from the server's pages to a world that watches
 * the picked game. `ScriptedWatching` answers for the game server and records what it was asked,
 * while `LocalHttpServer` supplies map packages. A pick asks for the game's map, the answer
 * decides whether OK is enabled, and OK closes the window and starts the world. Both servers move
 * on only while frames run, so most steps wait on a condition instead of a fixed number of frames.
 */
#include "Menu/MultiplayerView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/NetGameItem.h"
#include "Menu/OnlineWindows.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "framework/CustomSocket.h"
#include "framework/MissionXML.h"
#include "platform/FileStore.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "support/CountingLayout.h"
#include "support/GameRun.h"
#include "support/LocalHttpServer.h"
#include "support/LoopbackGameServer.h"
#include "support/PollUntil.h"
#include "support/ScriptedWatching.h"
#include "support/ZipFixture.h"
#include "zip/ZipHelper.h"

namespace {

namespace fs = std::filesystem;
using M = MemoryManager;
using Server = LoopbackGameServer;

// The smallest useful map: 20 rows of 30 equal cells, all drawn with the single grass tile.
std::string meadow() {
  return TmxText({"grass1.png"}, {{"terrain", std::vector<std::string>(20, std::string(30, 'a'))}});
}

// The visible content of one list row, comparable so that a whole list can be checked in one
// expectation.
struct Row {
  std::string title;
  int32_t id;
  bool operator==(const Row&) const = default;
};

class MultiplayerViewTest : public ::testing::Test {
 protected:
  // The map is added before `SetUp` starts the game.
  MultiplayerViewTest() { run.app().addMap("pvp1x1_1", meadow()); }
  // This body runs before the members are destroyed, so downloads are stopped while the HTTP
  // server and the game still exist.
  ~MultiplayerViewTest() override { ZipHelper::StopAll(); }

  void SetUp() override {
    // This stands in `SetUp` because a fatal assertion cannot be used in a constructor. The
    // addresses are set once the menu is up and before a test opens the window that uses them.
    ASSERT_TRUE(run.reachMenu());
    myOptions::MultipleerURL = "127.0.0.1";
    myOptions::multiplayerPort = server.port();
    myOptions::KalmoraStatURL = http.url("");
  }

  // The 40 frames let the window finish opening before it is used.
  std::shared_ptr<MultiplayerView> open() {
    auto window = std::make_shared<MultiplayerView>();
    run.game().stage()->addChild(window);
    run.frame(40);
    return window;
  }
  bool until(const std::function<bool()>& done) {
    return stepUntil([&] { run.frame(); }, done);
  }
  // Reads the list back in display order and passes over children that are not game rows.
  static std::vector<Row> rows(const MultiplayerView& window) {
    std::vector<Row> out;
    for (int i = 0; i < window.container->numChildren(); ++i)
      if (auto* row = dynamic_cast<NetGameItem*>(window.container->getChildAt(i)))
        out.push_back({row->title, row->idGame});
    return out;
  }
  // The child at `index` must be a game row, because the result of the cast is used unchecked.
  static NetGameItem& row(const MultiplayerView& window, int index) {
    return *dynamic_cast<NetGameItem*>(window.container->getChildAt(index));
  }
  // Sends the row's pick event directly, without going through touch handling.
  static void tap(NetGameItem& item) { item.dispatchEventWith(platform::Event::TRIGGERED, true); }

  GameRun run;
  Server server;
  ScriptedWatching script{server};
  LocalHttpServer http;
};

// The list comes page by page from the scripted server; the picked game's map is asked for, and
// OK starts watching it: the world names the game to the server, plays the game's commands and
// says goodbye when it ends.
TEST_F(MultiplayerViewTest, WatchesAGameFromTheServersListAndLeavesIt) {
  // A page is a run of title and id pairs, so these two pages hold two games and one. The map
  // table below answers game 17 with map 0, and the command creates unit 700.
  script.pages = {"Ann vs Bob|17|Cid vs Dan|18", "Eve vs Fay|19"};
  script.maps = {{17, 0}};
  script.commands = {Server::order(700, 2, Order::CREATE, 300, 200, 0, M::cWarrior, 0)};
  std::shared_ptr<MultiplayerView> window = open();
  ASSERT_TRUE(until([&] { return rows(*window).size() == 3; }));
  EXPECT_EQ(rows(*window),
            (std::vector<Row>{{"Ann vs Bob", 17}, {"Cid vs Dan", 18}, {"Eve vs Fay", 19}}));
  EXPECT_FALSE(window->animate->visible());
  // Two pages lead to three requests: after pages 0 and 1 the window asks for page 2, for which
  // the script has nothing, and the list ends there.
  ASSERT_TRUE(until([&] { return script.pagesAsked.size() == 3; }));
  EXPECT_EQ(script.pagesAsked, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_FALSE(window->buttonOk->enabled());

  tap(row(*window, 0));
  EXPECT_EQ(MultiplayerView::gameId, 17);
  EXPECT_EQ(window->namePlayers, "Ann vs Bob");
  ASSERT_NE(window->webView, nullptr);
  EXPECT_EQ(window->webView->location(), ServicePages::GameDetails(17));
  ASSERT_TRUE(until([&] { return window->buttonOk->enabled(); }));
  EXPECT_EQ(script.gamesAsked, std::vector<int32_t>{17});
  EXPECT_EQ(window->mapIndex, 0);

  window->OnOK();
  EXPECT_TRUE(window->isDisposed());
  ASSERT_TRUE(run.waitForMap());
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_MULTIPLEERVIEW);
  EXPECT_EQ(WARWorld::optionsMap()->getInt("gameId"), 17);
  // The player names come from the picked title, split at ` vs `.
  EXPECT_EQ(InformPanel::userNames, (std::vector<std::string>{"Ann", "Bob"}));
  ASSERT_TRUE(until([&] { return run.world()->GetUnitIndex(700) != nullptr; }));
  EXPECT_EQ(script.watched, std::vector<int32_t>{17});
  EXPECT_EQ(run.world()->GetUnitIndex(700)->IdCommand, 2);

  // Leaving the game must send exactly one goodbye, so ten more frames run after the first to let
  // a second one show itself.
  run.game().Exit();
  ASSERT_TRUE(until([&] { return script.stops == 1; }));
  run.frame(10);
  EXPECT_EQ(script.stops, 1);
  EXPECT_EQ(script.watched.size(), 1u) << "the menu's demo names no game";
}

// Only the texts of the pages reach the list: a first page replaces it, others add to it, an
// empty page adds nothing and a last title without an id gets 0.
TEST_F(MultiplayerViewTest, PagesFillTheListAndOtherTextsLeaveItAlone) {
  std::shared_ptr<MultiplayerView> window = open();
  // The steps share one window, so each expected list builds on the one before. Message 3 replaces
  // the list, 4 and 5 add to it, and 1000 and 1 do not touch it. In `C|x|D` the id `x` is no
  // number and D has none, so both get 0. The closing separator of `E|5|` starts no further row,
  // and an empty first page clears the list.
  struct Step {
    int32_t id;
    std::string text;
    std::vector<Row> list;
  } steps[] = {
      {3, "A|1|B|2", {{"A", 1}, {"B", 2}}},
      {4, "C|x|D", {{"A", 1}, {"B", 2}, {"C", 0}, {"D", 0}}},
      {5, "", {{"A", 1}, {"B", 2}, {"C", 0}, {"D", 0}}},
      {1000, "R|9", {{"A", 1}, {"B", 2}, {"C", 0}, {"D", 0}}},
      {1, "Ann vs Bob", {{"A", 1}, {"B", 2}, {"C", 0}, {"D", 0}}},
      {3, "E|5|", {{"E", 5}}},
      {3, "", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.id);
    SimpleRedWindow::Message(step.id, step.text);
    EXPECT_EQ(rows(*window), step.list);
  }
}

TEST_F(MultiplayerViewTest, APageIsLaidOutOnceAndFillsTheListAtMostToItsRows) {
  std::shared_ptr<MultiplayerView> window = open();
  auto layout = std::make_shared<CountingLayout>();
  window->container->setLayout(layout);
  std::string page;
  // Builds `g0|0|g1|1|` and so on up to 999, which is enough to reach the row limit in one page.
  for (int i = 0; i < 1000; ++i) page += "g" + std::to_string(i) + "|" + std::to_string(i) + "|";
  // Reset here so that only the layouts caused by the pages are counted.
  layout->layouts = 0;
  platform::Log::startCapture();
  SimpleRedWindow::Message(3, page);
  SimpleRedWindow::Message(4, "late|1");
  platform::Log::stopCapture();
  EXPECT_EQ(layout->layouts, 2) << "once per page";
  ASSERT_EQ(window->container->numChildren(), OnlineWindows::MaxListRows);
  layout->layouts = 0;
  // A first page still replaces a list that is full, again with a single layout.
  SimpleRedWindow::Message(3, "A|1");
  EXPECT_EQ(layout->layouts, 1);
  EXPECT_EQ(rows(*window), (std::vector<Row>{{"A", 1}}));
}

// The map of the picked game decides OK: a built-in map at once, a downloaded map once its
// package is unpacked, and no usable map never.
TEST_F(MultiplayerViewTest, TheMapOfThePickedGameDecidesWhetherItCanBeWatched) {
  const fs::path archive = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "packages" / "32.zip";
  ZipFixture::Write(archive, {{"32_MULT.tmx", meadow()}, {"minimap32_MULT.jpg", "jpg"}});
  http.serve("/Content/32.zip", {200, platform::FileStore::read(archive).value_or(""), "", false});
  script.pages = {"Built|1|Gone|2|Far|3|Lost|4"};
  // One case per game: map 2 is built in, -5 names no usable map, 32 can be downloaded, and 33 is
  // not served.
  script.maps = {{1, 2}, {2, -5}, {3, 32}, {4, 33}};
  std::shared_ptr<MultiplayerView> window = open();
  ASSERT_TRUE(until([&] { return rows(*window).size() == 4; }));
  // The count shows that the request reached the server; `mapIndex` leaving -1 shows that the
  // answer has come back to the window.
  const auto answered = [&](std::size_t count) {
    return until([&] { return script.gamesAsked.size() == count && window->mapIndex != -1; });
  };

  tap(row(*window, 0));
  ASSERT_TRUE(answered(1));
  EXPECT_TRUE(window->buttonOk->enabled());

  tap(row(*window, 1));
  ASSERT_TRUE(answered(2));
  EXPECT_EQ(window->mapIndex, -5);
  EXPECT_FALSE(window->buttonOk->enabled());
  window->OnOK();
  EXPECT_FALSE(window->isDisposed()) << "no game without a map";

  tap(row(*window, 2));
  ASSERT_TRUE(answered(3));
  // The answer for map 32 is in but its package is not, so the spinner runs and OK has to wait for
  // the unpacking.
  EXPECT_TRUE(window->animate->waiting());
  ASSERT_TRUE(until([&] { return window->buttonOk->enabled(); }));
  EXPECT_TRUE(MissionXML::CustomMapOnDevice(32));

  // The package of map 33 never arrives: at five seconds the missing map leaves OK disabled.
  tap(row(*window, 3));
  ASSERT_TRUE(answered(4));
  EXPECT_FALSE(window->buttonOk->enabled());
  // The window's clock jumps the five seconds at once: the frames between change nothing.
  platform::Timer::advance(MultiplayerView::MapWaitMs);
  run.frame(2);
  EXPECT_FALSE(window->animate->visible());
  EXPECT_FALSE(window->buttonOk->enabled());

  // The unpacked map 32 is there already: no second download, and watching starts on it.
  tap(row(*window, 2));
  ASSERT_TRUE(answered(5));
  EXPECT_TRUE(window->buttonOk->enabled());
  window->OnOK();
  ASSERT_TRUE(run.waitForMap());
  EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), "32");
  EXPECT_TRUE(WARWorld::optionsMap()->getBool("custom"));
  EXPECT_EQ(WARWorld::optionsMap()->getInt("gameId"), 3);
  // Game 3 was picked twice, yet its package was fetched once.
  EXPECT_EQ(http.requests("/Content/32.zip"), 1);
  EXPECT_EQ(http.requests("/Content/33.zip"), 1);
}

TEST_F(MultiplayerViewTest, AWindowClosedBeforeItsFirstPollAsksForNoGames) {
  // Built by hand because the 40 frames of `open` could already include the first poll. Here the
  // frames stop as soon as the window is created.
  auto window = std::make_shared<MultiplayerView>();
  run.game().stage()->addChild(window);
  ASSERT_TRUE(run.runUntil([&] { return window->isCreated(); }, 20));
  EXPECT_TRUE(window->animate->visible());
  window->OnBack();
  EXPECT_FALSE(window->needShowMenu);
  ASSERT_TRUE(until([&] { return server.clientConnected(); }));
  // The connection is up now, so these frames would give a request from the closed window time to
  // arrive.
  run.frame(60);
  EXPECT_TRUE(script.pagesAsked.empty());
  platform::Stage& stage = *run.game().stage();
  EXPECT_STREQ(stage.getChildAt(stage.numChildren() - 1)->typeName(), "Rooms");
}

}  // namespace

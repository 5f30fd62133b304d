/*
 * Checks how a recorded game is read into WARWorld::replay and played back. Read() turns the XML
 * records into items with a due tick and returns the map number, or nothing if the text is no
 * replay. The last test goes the whole way: StartReplay() hands the mission to a callback that
 * starts the game, the world uses up the items as they fall due, and the closing record leads back
 * to the menu.
 */
#include "framework/ReplayFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Order.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/DynamicMenu.h"
#include "Menu/SimpleSmallWindow.h"
#include "Units/MemoryManager.h"
#include "Units/Other/myMessage.h"
#include "support/FreshStatics.h"
#include "support/GameRun.h"
#include "support/QueuedOrders.h"
#include "support/ReplayRecord.h"

namespace {

using M = MemoryManager;

// Wraps the records in the root element that Read() expects; map 0 is the first built-in
// multiplayer map.
std::string replayOf(const std::vector<std::string>& records, const std::string& map = "0") {
  std::string text = "<r map=\"" + map + "\">";
  for (const std::string& line : records) text += line;
  return text + "</r>";
}

class ReplayFileTest : public FreshStatics {};

TEST_F(ReplayFileTest, RecordsBecomeDueAtTheirTimeInTicksAndThoseOfTickZeroAreLeftOut) {
  // An item from before, which a successful read must replace: the list ends up with three items,
  // none of them this one.
  WARWorld::replay.push_back({.TypeOrder = 1});
  const std::optional<int32_t> map = ReplayFile::Read(
      replayOf({ReplayRecord(5, 2, Order::MOVE, 40, 50, 100), ReplayRecord(6, 2, 3, 0, 0, 3),
                ReplayRecord(7, 3, Order::DEAD, 0, 0, 4), ReplayRecord(8, 1, 5100, 0, 0, 333)},
               "2"));
  ASSERT_EQ(map, 2);
  ASSERT_EQ(WARWorld::replay.size(), 3u);
  const ReplayItem& first = WARWorld::replay[0];
  EXPECT_EQ(first.ItemIndex, 5);
  EXPECT_EQ(first.IdCommand, 2);
  EXPECT_EQ(first.TypeOrder, Order::MOVE);
  EXPECT_EQ(first.X, 40);
  EXPECT_EQ(first.Y, 50);
  // A recorded time becomes ticks at three for every ten, rounded down: 100 gives 30, 4 gives 1
  // and 333 gives 99. A time of 3 gives 0, so that record is left out.
  EXPECT_EQ(first.ticks, 30);
  EXPECT_EQ(WARWorld::replay[1].ticks, 1);
  EXPECT_EQ(WARWorld::replay[2].ticks, 99);
}

TEST_F(ReplayFileTest, TextThatIsNoReplayLeavesTheListAlone) {
  WARWorld::replay.push_back({.TypeOrder = 1, .ticks = 4});
  for (const std::string& text :
       {std::string(), std::string("<r map=\"1\">"), std::string("<save><c t=\"100\"/></save>")}) {
    // Empty text, an unclosed element and a different root are all refused before the list is
    // touched.
    EXPECT_EQ(ReplayFile::Read(text), std::nullopt) << text;
    EXPECT_EQ(WARWorld::replay.size(), 1u);
  }
}

// A recorded game played headless from the menu to its end: the units come and go as recorded,
// a resignation is only shown, and the server's close ends it as won and returns to the menu.
TEST(ReplayFileRunTest, ARecordedGamePlaysToItsEndAndTheMenuReturns) {
  GameRun run("<O showStats='1'/>");
  // The replay names map 0, whose catalogue row is pvp1x1_1, so a map of that name must be there
  // to load.
  run.app().addMap(
      "pvp1x1_1",
      TmxText({"grass1.png"}, {{"terrain", std::vector<std::string>(20, std::string(30, 'a'))}}));
  ASSERT_TRUE(run.reachMenu());
  const std::string recorded = replayOf({
      ReplayRecord(500, 1, Order::CREATE, 200, 200, 10, M::cCastl),
      ReplayRecord(501, 2, Order::CREATE, 600, 300, 20, M::cWarrior),
      ReplayRecord(502, 2, Order::CREATE, 700, 300, 2, M::cWarrior),
      ReplayRecord(501, 2, Order::MOVE, 400, 300, 40),
      ReplayRecord(0, 1, Order::SERV_ENDGAMERESIGN, 0, 0, 100),
      ReplayRecord(501, 2, Order::DEAD, 0, 0, 200),
      ReplayRecord(0, 1, Order::SERV_CLOSEGAME, 0, 0, 300),
  });
  ASSERT_TRUE(ReplayFile::StartReplay(
      recorded, [&run](const std::string& name, const std::string& leaderboardId) {
        run.game().StartGame(name, leaderboardId, name, false);
      }));
  ASSERT_TRUE(run.waitForMap());
  WARWorld& world = *run.world();
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_REPLAY);
  // A weak pointer lets the end of the test see whether the world was released without keeping it
  // alive.
  const std::weak_ptr<platform::DisplayObject> worldAlive = world.weak_from_this();

  // The castle is due at tick 3 and unit 501 at tick 6, so once 501 is there the castle must be
  // too.
  ASSERT_TRUE(run.runUntil([&] { return world.GetUnitIndex(501) != nullptr; }, 60));
  myUnit* castle = world.GetUnitIndex(500);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->toString(), M::cCastl);
  EXPECT_EQ(world.GetUnitIndex(502), nullptr) << "a record of tick 0 never plays";
  myUnit* soldier = world.GetUnitIndex(501);
  ASSERT_TRUE(run.runUntil([&] { return orderOf(*soldier, Order::MOVE).has_value(); }, 30));

  // Six of the seven records were kept. Two left means the resignation at tick 30 has been played,
  // and only the death and the close remain.
  ASSERT_TRUE(run.runUntil([&] { return WARWorld::replay.size() == 2; }, 60));
  ASSERT_NE(run.game().messageWindow(), nullptr);
  EXPECT_EQ(run.game().messageWindow()->text(), "Game Closed");
  // The resignation shows its message but does not end the game.
  EXPECT_FALSE(world.CompleteFailedFlag);

  ASSERT_TRUE(run.runUntil([&] { return world.GetUnitIndex(501) == nullptr; }, 120));
  ASSERT_TRUE(run.runUntil([&] { return world.CompleteFailedFlag; }, 120));
  EXPECT_TRUE(WARWorld::replay.empty());
  bool won = false;
  // The banner is a unit in the world's list, found by its ID among the others.
  for (myUnit* unit : world.unitList) won |= unit->ID == myMessage::kComplete;
  EXPECT_TRUE(won) << "the end banner";
  ASSERT_TRUE(run.runUntil([&] { return run.game().menu() != nullptr; }, 120));
  EXPECT_EQ(run.world(), nullptr);
  // The world is let go only after one more frame, so the pointer is checked after it.
  run.frame();
  EXPECT_TRUE(worldAlive.expired());
}

}  // namespace

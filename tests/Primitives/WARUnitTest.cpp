/*
 * Checks how a fighter finds its enemies: by watching the cells around it, by answering a hit or a
 * neighbour's call, or by hunting and looking around on order. The reaction is read from the order
 * queue, mostly as the target of a FIRE order. A new unit needs two ticks before its watch is on,
 * because its creation order is still queued on the first. The registry of war units, the team
 * list and the game type are shared, so tests that loop over cases set or clear them each time.
 */
#include "Primitives/WARUnit.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "Engine/WorldTestKinds.h"
#include "Units/SoldierWorld.h"
#include "pathfinding/Cell.h"
#include "platform/Log.h"

namespace {

using MM = MemoryManager;

class WARUnitTest : public SoldierWorld {
 protected:
  // A light melee guard centred in cell (10, 10), idle long enough to arm its watch.
  Soldier& idleGuard(int32_t side = 1) {
    Soldier& guard = place(MM::cWarrior, 320, 320, side);
    tick(2);
    return guard;
  }
};

// A castle stand-in: a building of the castle's code.
class TestCastle : public TestUnit {
 public:
  using TestUnit::TestUnit;
  bool isBuilding() const override { return true; }
};

TEST_F(WARUnitTest, AnIdleGuardWatchesTheCellsOfItsGuardReach) {
  Soldier& guard = place(MM::cWarrior, 320, 320, 1);
  tick();
  EXPECT_FALSE(guard.Watching()) << "the creation order is still queued on the first tick";
  tick();
  EXPECT_DOUBLE_EQ(guard.SightReach(), 90);
  // 90 pixels are two cells each way.
  EXPECT_EQ(guard.watchedCells(), *world->ground()->getTylesIndex({320, 320}, 90));
  // Two cells each way and the unit's own make a square of 5 by 5.
  EXPECT_EQ(guard.watchedCells().size(), 25u);
  EXPECT_TRUE(
      std::count(WARUnit::GetAllWarUnits().begin(), WARUnit::GetAllWarUnits().end(), &guard) == 1);
}

TEST_F(WARUnitTest, AnEnemyEnteringAWatchedCellIsAttackedOnlyWithinTheGuardReach) {
  // A watched cell is not enough. The corner enemy is 80 pixels off on both axes, about 113 in a
  // straight line, so it stands in one of the 25 cells and still lies beyond the reach of 90.
  const struct {
    const char* name;
    double x, y;
    bool attacked;
  } cases[] = {
      {"80 pixels away in a side cell", 400, 320, true},
      {"in the corner cell, 113 pixels away", 400, 400, false},
      {"outside the watched cells", 480, 320, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WARUnit::ClearCountersForNewGame();
    Soldier& guard = idleGuard();
    Soldier& enemy = passive(MM::cSkeleton, c.x, c.y);
    EXPECT_EQ(targetOf(guard), c.attacked ? &enemy : nullptr);
    // Both units die and one tick passes, so the next case starts without the old pair on the same
    // spot.
    guard.setDead(true);
    enemy.setDead(true);
    tick();
  }
}

TEST_F(WARUnitTest, AFriendAndAMarkerInTheWatchAreIgnored) {
  Soldier& guard = idleGuard();
  place(MM::cWarrior, 350, 320, 1);
  ScopedKind marker{MM::cFlag, WARWorld::LAYER0, false};
  // The flag belongs to side 2 and stands well within reach, so it is passed over for being a
  // marker and not for its side.
  world->AddObject(makeTestUnit("flag", MM::cFlag, WARWorld::LAYER0, 340, 310, 2));
  EXPECT_FALSE(guard.OrderExist(Order::FIRE));
}

TEST_F(WARUnitTest, TheRestoredAttackStanceWidensTheReachAndIgnoresDistance) {
  Soldier& guard = idleGuard();
  pugi::xml_document save;
  save.load_string("<i warStatus='1'/>");
  guard.RestoreAdditionalData(save.child("i"));
  EXPECT_EQ(guard.unitWarStatus, WARUnit::STATUS_ATTACK);
  EXPECT_DOUBLE_EQ(guard.SightReach(), 120);  // the warrior's factor 4
  // Eighteen characters take in the whole attribute, the space behind it and the first letter of
  // the next one. With '-1' the text is one longer, so the same cut ends at the space.
  EXPECT_EQ(guard.SaveAdditionalData().substr(0, 18), " warStatus = '1' w");
  // The watch is switched on again so that its cells are taken with the new reach: three each way,
  // 7 by 7.
  guard.EchoON();
  EXPECT_EQ(guard.watchedCells().size(), 49u);
  // The 120 pixels on both axes make 170 in a straight line, more than the reach of 120, yet the
  // attack stance takes any enemy in a watched cell.
  Soldier& enemy = passive(MM::cSkeleton, 440, 440);  // 170 pixels, in a corner cell
  EXPECT_EQ(targetOf(guard), &enemy);
}

TEST_F(WARUnitTest, ABadStanceInASaveIsLoggedAndChangesNothing) {
  Soldier& guard = idleGuard();
  pugi::xml_document save;
  save.load_string("<i warStatus='x1'/>");
  platform::Log::startCapture();
  guard.RestoreAdditionalData(save.child("i"));
  const std::string log = platform::Log::stopCapture();
  // The value of a unit that was never given a stance, so the unreadable text has overwritten
  // nothing.
  EXPECT_EQ(guard.unitWarStatus, -1);
  EXPECT_NE(log.find("warStatus"), std::string::npos) << log;
  EXPECT_EQ(guard.SaveAdditionalData().substr(0, 18), " warStatus = '-1' ");
}

TEST_F(WARUnitTest, NoWatchInAReplayNorForAlliedSidesOfANetworkGame) {
  const struct {
    const char* name;
    int32_t gameType;
    int32_t side;
    bool allies;
    bool watching;
  } cases[] = {
      {"a mission", myGameType::GAME_SKIRMISH1_IDC2, 2, true, true},
      {"a replay", myGameType::GAME_REPLAY, 1, false, false},
      {"the local side of a network game", myGameType::GAME_MULTIPLEER, 1, true, true},
      {"another side, no allies", myGameType::GAME_MULTIPLEER, 2, false, true},
      {"another side with allies", myGameType::GAME_MULTIPLEER, 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setGameType(c.gameType);
    // The entry 3 is neither of the sides in the table, so the cases differ by whether the list is
    // empty. It matters for another side in a network game, and not in the mission.
    myUnit::teams = c.allies ? std::vector<int32_t>{3} : std::vector<int32_t>{};
    Soldier& unit = place(MM::cWarrior, 320, 320, c.side);
    // Drops the creation order, so a single tick is enough to switch the watch on here.
    unit.RemoveAllOrders();
    tick();
    EXPECT_EQ(unit.Watching(), c.watching);
    unit.setDead(true);
    tick();
  }
}

TEST_F(WARUnitTest, OtherSidesOfANetworkGameTakeNoHuntingOrders) {
  setGameType(myGameType::GAME_MULTIPLEER);
  Soldier& local = place(MM::cWarrior, 320, 320, 1);
  Soldier& other = place(MM::cSkeleton, 120, 120, 2);
  for (int32_t code : {Order::FINDANDATTACK, Order::FINDANDATTACKMIN}) {
    local.AddOrder(nullptr, code);
    other.AddOrder(nullptr, code);
    // No tick has passed, so the order is taken or refused by AddOrder itself.
    EXPECT_TRUE(local.OrderExist(code));
    EXPECT_FALSE(other.OrderExist(code));
  }
}

TEST_F(WARUnitTest, AMoveSwitchesTheWatchOffUntilArrival) {
  Soldier& guard = idleGuard();
  ASSERT_TRUE(guard.Watching());
  guard.AddOrderUser(nullptr, Order::MOVE, myPoint(420, 320));
  // The watch goes off with the order, before the unit has taken a step.
  EXPECT_FALSE(guard.Watching());
  EXPECT_FALSE(guard.OrderExist(Order::HELP));
  // Moving, it ignores calls to help.
  Soldier& enemy = passive(MM::cSkeleton, 380, 330);
  guard.AddOrder(&enemy, Order::FINDANDATTACKMIN);
  guard.AddOrder(&enemy, Order::HELP);
  EXPECT_FALSE(guard.OrderExist(Order::FIRE));
  for (int i = 0; i < 200 && guard.OrderExist(Order::MOVE); ++i) tick();
  EXPECT_FALSE(guard.OrderExist(Order::MOVE));
  // After the walk the watch lies around the new place, not around the cells it left.
  EXPECT_EQ(guard.watchedCells(), *world->ground()->getTylesIndex(guard.GetCenterPoint(), 90));
}

TEST_F(WARUnitTest, AHitWithAnEnemyNearCallsTheIdleFightersOfTheSideWithin300Pixels) {
  Soldier& hit = idleGuard();
  Soldier& near = place(MM::cWarrior, 320, 520, 1);  // 200 pixels
  Soldier& far = place(MM::cWarrior, 320, 630, 1);   // 310 pixels
  Soldier& busy = place(MM::cWarrior, 200, 320, 1);
  Soldier& decoy = passive(MM::cSkeleton, 400, 200);  // a fighter, 144 pixels
  Soldier& enemy = passive(MM::cSkeleton, 320, 90);   // 230 pixels, not nearer
  busy.AddOrder(&decoy, Order::FIRE, decoy.GetCenterPoint());
  tick(2);

  // The hit names just the kind of the attacker, so the unit has to look for a target itself. It
  // takes the decoy at 144 pixels before the enemy at 230 and passes that same target on to the
  // side.
  hit.DamageDistance(MM::cSkeleton, 0);

  EXPECT_EQ(targetOf(hit), &decoy) << "the nearest enemy fighter";
  EXPECT_EQ(targetOf(near), &decoy);
  EXPECT_EQ(targetOf(far), nullptr);
  EXPECT_EQ(targetOf(busy), &decoy);
  EXPECT_EQ(targetOf(enemy), nullptr);
}

TEST_F(WARUnitTest, AHitWithNoEnemyNearSendsTheUnitHomeAndWidensItsReaction) {
  ScopedKind castles{MM::cCastl, WARWorld::LAYER2, false};
  // By their corners the castles are about 255, 326 and 41 pixels from the unit. The closest
  // belongs to the enemy, so the unit has to choose by side first and by distance second.
  auto home = std::make_shared<TestCastle>(MM::cCastl, WARWorld::LAYER2, 500, 500, 1, 40);
  auto farHome = std::make_shared<TestCastle>(MM::cCastl, WARWorld::LAYER2, 100, 560, 1, 40);
  auto theirs = std::make_shared<TestCastle>(MM::cNcastle, WARWorld::LAYER2, 330, 360, 2, 40);
  for (auto& castle : {home, farHome, theirs}) world->AddObject(castle);
  Soldier& hit = idleGuard();
  passive(MM::cSkeleton, 546, 546);  // 320 pixels, beyond the first reaction

  hit.DamageDistance(MM::cSkeleton, 0);
  std::optional<Order> move = orderOf(hit, Order::MOVE);
  ASSERT_TRUE(move);
  EXPECT_EQ(*move->_point, home->GetCenterPoint());
  // The reaction starts at 300 pixels and grows by 30 when the unit is sent home.
  EXPECT_EQ(hit.minimalRadiusForHelp, 330);

  hit.DamageDistance(MM::cSkeleton, 0);
  EXPECT_EQ(hit.minimalRadiusForHelp, 330) << "a walking unit does not react";

  // No tick has passed, so the unit still stands 320 pixels from the enemy. That was beyond the
  // first 300 and is within 330 now.
  hit.RemoveAllOrders();
  hit.DamageDistance(MM::cSkeleton, 0);
  EXPECT_FALSE(hit.OrderExist(Order::MOVE)) << "within 330 pixels it answers the enemy";
  EXPECT_TRUE(hit.OrderExist(Order::FIRE));
}

TEST_F(WARUnitTest, WithoutAnOwnCastleAHitUnitStays) {
  Soldier& hit = idleGuard();
  hit.DamageDistance(MM::cSkeleton, 0);
  EXPECT_FALSE(hit.OrderExist(Order::MOVE));
  // The radius grows along with the walk home; with no castle to walk to, it keeps its starting
  // value.
  EXPECT_EQ(hit.minimalRadiusForHelp, 300);
}

TEST_F(WARUnitTest, HuntingTakesTheNearestEnemyAnywhereOnTheMap) {
  Soldier& hunter = place(MM::cWarrior, 100, 100, 1);
  // About 566 pixels from the hunter, far beyond the guard reach; the other enemy is about 651
  // away.
  Soldier& nearest = passive(MM::cSkeleton, 500, 500);
  passive(MM::cSkeleton, 560, 560);
  hunter.RemoveAllOrders();
  hunter.AddOrder(nullptr, Order::FINDANDATTACK);
  tick(2);
  EXPECT_EQ(targetOf(hunter), &nearest);
  EXPECT_TRUE(hunter.OrderExist(Order::FINDANDATTACK)) << "a standing order";
}

TEST_F(WARUnitTest, LookingAroundAttacksTheBestEnemyInSightAndCallsTheNeighbours) {
  Soldier& looker = place(MM::cWarrior, 320, 320, 1);
  Soldier& friendNear = place(MM::cWarrior, 360, 320, 1);
  Soldier& friendFar = place(MM::cWarrior, 320, 520, 1);
  Soldier& enemy = passive(MM::cSkeleton, 320, 390);
  tick(2);
  looker.AddOrder(nullptr, Order::FINDANDATTACKMIN);
  tick();
  EXPECT_EQ(targetOf(looker), &enemy);
  // The unit notes where it stood when it attacked.
  EXPECT_EQ(looker.parkingPlace, looker.GetCenterPoint());
  EXPECT_EQ(targetOf(friendNear), &enemy);
  // A look calls a smaller circle than a hit: the friend at 40 pixels joins in, the one at 200
  // does not, although a hit reaches that far.
  EXPECT_EQ(targetOf(friendFar), nullptr);
}

TEST_F(WARUnitTest, TheRegistryListsUnitsInTheSceneOnce) {
  Soldier& unit = place(MM::cWarrior, 320, 320, 1);
  // The unit is already in the scene, so this second entry must not list it twice.
  unit.InsertIntoScene();
  EXPECT_EQ(std::count(WARUnit::GetAllWarUnits().begin(), WARUnit::GetAllWarUnits().end(), &unit),
            1);
  EXPECT_TRUE(unit.m_ready());
  tick(2);
  unit.RemoveFromScene();
  EXPECT_EQ(std::count(WARUnit::GetAllWarUnits().begin(), WARUnit::GetAllWarUnits().end(), &unit),
            0);
  // Leaving the scene ends the watch as well as the listing.
  EXPECT_FALSE(unit.Watching());
  WARUnit::ClearCountersForNewGame();
  EXPECT_TRUE(WARUnit::GetAllWarUnits().empty());
}

TEST(CellFightingUnitTest, OnlyWarUnitsCountAsFighters) {
  TestUnit building(MM::cBarrack, WARWorld::LAYER2, 0, 0);
  // Even with this flag set, a unit that is not a WARUnit does not count as a fighter.
  building.serverNeeded = true;
  EXPECT_FALSE(Cell::IsFightingUnit(building));
  WARUnit unit(0, 0, 0, 0, 10, 10, 2);
  EXPECT_TRUE(Cell::IsFightingUnit(unit));
}

}  // namespace

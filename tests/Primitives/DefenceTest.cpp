/*
 * Checks towers in their two roles, as a shelter for soldiers and as a weapon that watches the
 * cells around it. A soldier with a BUNKER order walks up, leaves the map's lists and joins the
 * tower's garrison; letting it out undoes those steps and takes back the health and reach that
 * boarding gave. The garrison shares the tower's fate, so it is followed through fights, sale,
 * destruction, saving and the end of the world. The last tests turn to targets: an enemy has to
 * stand in a watched cell and within reach before the tower takes a FIRE order by itself.
 */
#include "Primitives/Defence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "Engine/Panel/InformPanel.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myLayer.h"
#include "Engine/myLife2.h"
#include "Engine/mySeparateImage.h"
#include "Units/TowerWorld.h"
#include "pathfinding/Cell.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace {

// Soldiers are mostly put inside with boarded, which spares a test the walk; soldier leaves them
// on the map and target places an opponent.
class DefenceTest : public TowerWorld {
 protected:
  // The first Human tower, the one soldiers board, with its centre at (364, 387).
  TowerKind& keep(int32_t side = 1) { return tower(M::cTower, 300, 300, side); }

  static int count(const std::vector<int32_t>& ids, int32_t id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  static bool holds(const Defence& holder, const Soldier& unit) {
    for (const auto& inside : holder.GetSoldiersArray()) {
      // Compares addresses, so another soldier of the same kind does not count.
      if (inside.get() == &unit) return true;
    }
    return false;
  }
};

TEST_F(DefenceTest, SixSoldiersBoardEachMakingTheTowerSturdierAndASeventhStaysOutside) {
  TowerKind& holder = keep();
  // Taken before anyone boards; each soldier inside adds 50 to it.
  const double full = holder.myHealth.CurrentHealth;
  Soldier& archer = boarded(holder, M::cArcher);
  // Off the lists, the layer, the grid and the watch, hidden, at the tower's corner.
  EXPECT_FALSE(listed(archer));
  EXPECT_EQ(archer.parent(), nullptr);
  EXPECT_EQ(archer.currentTile(), nullptr);
  EXPECT_FALSE(archer.Watching());
  EXPECT_FALSE(archer.visible());
  EXPECT_FALSE(archer.touchable());
  EXPECT_EQ(archer.ownerUnit.get(), &holder);
  EXPECT_EQ(archer.x(), holder.x());
  EXPECT_EQ(archer.y(), holder.y());
  // A soldier inside reaches 60 farther than its kind does on the ground.
  EXPECT_EQ(archer.AttackDistance, FootSoldierKinds::Row(M::cArcher).attackDistance + 60);
  for (int i = 0; i < 5; ++i) boarded(holder, M::cWarrior);
  EXPECT_EQ(holder.myHealth.CurrentHealth, full + 6 * 50);
  EXPECT_EQ(holder.GetFreePlaces(), 0);
  EXPECT_EQ(count(sounds, SoundIds::S_units_to_bunker), 6);
  ASSERT_NE(holder.insbunker, nullptr);
  // The picture follows the number inside: the texture name ends in 16 for six soldiers, in 15 for
  // five and in 13 for three.
  EXPECT_EQ(holder.insbunker->picture()->texture(),
            myAtlases::getTexture(myTranslator::otheratlas2lifepassind16));

  const myPoint centre = holder.GetCenterPoint();
  // Only 40 px below the centre, so that a few ticks decide the matter and a long walk cannot be
  // why it stays out.
  Soldier& seventh = soldier(M::cWarrior, centre.x, centre.y + 40, 1);
  seventh.AddOrder(&holder, Order::BUNKER);
  tick(4);
  EXPECT_FALSE(seventh.bunkered());
  // The order is dropped, not kept until a place gets free.
  EXPECT_FALSE(seventh.OrderExist(Order::BUNKER));
  EXPECT_TRUE(listed(seventh));
  EXPECT_EQ(holder.myHealth.CurrentHealth, full + 6 * 50);

  // Let out, the archer is a soldier of the map again with its own reach.
  EXPECT_EQ(holder.RemoveFirstSoldier(0).get(), &archer);
  EXPECT_FALSE(archer.bunkered());
  EXPECT_EQ(archer.AttackDistance, FootSoldierKinds::Row(M::cArcher).attackDistance);
  EXPECT_TRUE(listed(archer));
  EXPECT_EQ(archer.parent(), world->layerOf(WARWorld::LAYER1));
  EXPECT_NE(archer.currentTile(), nullptr);
  EXPECT_TRUE(archer.Watching());
  EXPECT_TRUE(archer.visible());
  EXPECT_TRUE(archer.touchable());
  EXPECT_EQ(archer.ownerUnit.get(), nullptr);
  EXPECT_EQ(holder.myHealth.CurrentHealth, full + 5 * 50);
  EXPECT_EQ(holder.insbunker->picture()->texture(),
            myAtlases::getTexture(myTranslator::otheratlas2lifepassind15));
}

TEST_F(DefenceTest, AGarrisonedSoldierTakesNoOrderAndAPlayersMoveGivesUpBoarding) {
  TowerKind& holder = keep();
  Soldier& inside = boarded(holder, M::cWarrior);
  // Even DEAD is refused inside. A garrisoned soldier has to be let out before it can die.
  for (int32_t code : {Order::MOVE, Order::FIRE, Order::BUNKER, Order::DEAD}) {
    inside.AddOrder(&holder, code, holder.GetCenterPoint());
  }
  EXPECT_EQ(inside.orderList.RealOrderLength(), 0);

  // From afar the soldier walks to the tower; the player's move calls it off.
  Soldier& walker = soldier(M::cWarrior, 800, 387, 1);
  walker.AddOrder(&holder, Order::BUNKER);
  tick(2);
  EXPECT_TRUE(walker.OrderExist(Order::MOVE));
  // The soldier's own walk to the tower is a MOVE too and leaves BUNKER in place. The user's MOVE,
  // given through AddOrderUser, cancels it.
  walker.AddOrderUser(nullptr, Order::MOVE, myPoint(900, 600));
  EXPECT_FALSE(walker.OrderExist(Order::BUNKER));

  walker.AddOrder(&holder, Order::BUNKER);
  // The 600 ticks are a limit for the walk, not its expected length.
  for (int i = 0; i < 600 && !walker.bunkered(); ++i) tick();
  EXPECT_TRUE(walker.bunkered());
}

TEST_F(DefenceTest, ATapOnAnOwnFirstHumanTowerWithRoomSendsTheSelectedSoldiersButNoWorker) {
  TowerKind& holder = keep();
  TowerKind& arrows = tower(M::cTower2, 700, 300);
  TowerKind& theirs = tower(M::cTower, 300, 800, 3);
  TowerKind& site = tower(M::cTower, 800, 800, 1, false);
  Soldier& warrior = soldier(M::cWarrior, 200, 200, 1);
  auto worker = MemoryManager::CreateUnit(M::cPeasant, 220, 180, 1);
  world->AddObject(worker);
  auto& peasant = dynamic_cast<Soldier&>(*worker);
  // Each row after the first changes one thing about it: the unit, the kind of tower, its side or
  // its state.
  struct Case {
    const char* what;
    Soldier* unit;
    myUnit* tapped;
    bool boards;
  };
  for (const Case& c :
       {Case{"own tower", &warrior, &holder, true}, Case{"worker", &peasant, &holder, false},
        Case{"arrow tower", &warrior, &arrows, false},
        Case{"another side's tower", &warrior, &theirs, false},
        Case{"unfinished tower", &warrior, &site, false}}) {
    // Clears what the row before left behind; an old BUNKER order would pass for a new one.
    c.unit->RemoveAllOrders();
    c.unit->ClickOn(c.tapped);
    // targetOf gives null when the unit has no such order, so one comparison covers both outcomes.
    EXPECT_EQ(targetOf(*c.unit, Order::BUNKER), c.boards ? c.tapped : nullptr) << c.what;
  }
  warrior.RemoveAllOrders();
  // Fills the six places. The tap must then be refused for want of room and nothing else.
  for (int i = 0; i < 6; ++i) boarded(holder, M::cWarrior);
  warrior.ClickOn(&holder);
  EXPECT_FALSE(warrior.OrderExist(Order::BUNKER)) << "full tower";
}

TEST_F(DefenceTest, ADoubleTapLetsTheGarrisonOutOneByOneToFreePlaces) {
  TowerKind& holder = keep();
  std::vector<Soldier*> inside;
  for (int i = 0; i < 3; ++i) inside.push_back(&boarded(holder, M::cWarrior));
  const double health = holder.myHealth.CurrentHealth;
  holder.eMOUSE_DOUBLECLICK();
  // One sound for the whole garrison, played at the tap and not at each release.
  EXPECT_EQ(count(sounds, SoundIds::S_units_outof_bunker), 1);
  ASSERT_TRUE(holder.OrderExist(Order::REDEPLOY));
  // Soldiers leave on ticks whose EventTime divides by this number, one at a time.
  const int32_t period = holder.Speed * 2;
  std::vector<int32_t> releases;
  std::set<std::pair<double, double>> places;
  std::size_t size = holder.GetSoldiersArray().size();
  for (int i = 0; i < 40 && holder.OrderExist(Order::REDEPLOY); ++i) {
    tick();
    // Nobody left in this tick.
    if (holder.GetSoldiersArray().size() == size) continue;
    size = holder.GetSoldiersArray().size();
    releases.push_back(holder.EventTime);
    // The last to board is the first out.
    Soldier& out = *inside[size];
    EXPECT_FALSE(out.bunkered());
    const std::optional<Order> move = orderOf(out, Order::MOVE);
    ASSERT_TRUE(move && move->_point);
    places.insert({move->_point->x, move->_point->y});
    // Each release takes its 50 back at once: 50 after the first, 150 after the third.
    EXPECT_EQ(holder.myHealth.CurrentHealth, health - 50.0 * static_cast<double>(3 - size));
  }
  ASSERT_EQ(releases.size(), 3u);
  for (std::size_t i = 0; i < releases.size(); ++i) {
    EXPECT_EQ(releases[i] % period, 0);
    if (i > 0) EXPECT_EQ(releases[i] - releases[i - 1], period);
  }
  // A set drops equal points, so three entries mean three different places to go to.
  EXPECT_EQ(places.size(), 3u);
  EXPECT_FALSE(holder.OrderExist(Order::REDEPLOY));
}

TEST_F(DefenceTest, TheGarrisonFightsFromInsideAndItsDyingLeaveOnePerTick) {
  TowerKind& holder = keep();
  Soldier& archer = boarded(holder, M::cArcher);
  Soldier& weak = boarded(holder, M::cWarrior);
  Soldier& weaker = boarded(holder, M::cWarrior);
  // The archer measures its reach from its own centre, near the tower's corner.
  const myPoint corner = archer.GetCenterPoint();
  // At 280 px to the right the skeleton is out of reach for an archer on the ground and in reach
  // with the extra 60. The two checks on reach below hold the number to that range.
  Soldier& skeleton = target(M::cSkeleton, corner.x + 280, corner.y);
  ASSERT_EQ(targetOf(holder), &skeleton);
  // Reach is measured to the target's edge, hence the radius taken off.
  const double reach = archer.LengtTo(skeleton) - skeleton.Radius();
  EXPECT_LE(reach, archer.AttackDistance);
  EXPECT_GT(reach, FootSoldierKinds::Row(M::cArcher).attackDistance);
  const double full = skeleton.myHealth.CurrentHealth;
  tick(30);
  EXPECT_LT(skeleton.myHealth.CurrentHealth, full);
  EXPECT_EQ(holder.GetSoldiersArray().size(), 3u);

  // At 1.9 per cent of their health both are still alive but weak enough for the tower to put them
  // out to die.
  weak.SetCurrentHealth(weak.myHealth.MaxHealth / 100 * 1.9);
  weaker.SetCurrentHealth(weaker.myHealth.MaxHealth / 100 * 1.9);
  tick();
  // One leaves per tick, in the order of boarding: weak now, weaker with the next tick.
  EXPECT_FALSE(holds(holder, weak));
  // Being outside again, it can take the DEAD order that is refused inside.
  EXPECT_TRUE(weak.OrderExist(Order::DEAD));
  EXPECT_TRUE(holds(holder, weaker));
  tick();
  EXPECT_FALSE(holds(holder, weaker));
  EXPECT_TRUE(weaker.OrderExist(Order::DEAD));
  EXPECT_TRUE(holds(holder, archer));
}

TEST_F(DefenceTest, APooledSoldierDyingInsideDiesInTheWorldAndGoesToThePool) {
  TowerKind& holder = keep();
  Soldier& archer = boarded(holder, M::cArcher);
  // The test depends on this: it is a soldier of this sort that goes to the pool when it dies.
  ASSERT_TRUE(archer.ObjectCache);
  const double army = InformPanel::GetResource(1, InformPanel::PUnits);
  archer.SetCurrentHealth(1);
  // Out of the archer's reach, within the tower's.
  const myPoint centre = holder.GetCenterPoint();
  target(M::cSkeleton, centre.x, centre.y + 340);
  for (int i = 0; i < 200 && !archer.Dead(); ++i) tick();
  EXPECT_TRUE(archer.Dead());
  EXPECT_EQ(MemoryManager::CacheSize(), 1u);
  // Exactly one less: leaving the tower and dying must not both be counted.
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PUnits), army - 1);
}

TEST_F(DefenceTest, ATowerLetsItsGarrisonOutToDieWithIt) {
  TowerKind& holder = keep();
  Soldier& one = boarded(holder, M::cWarrior);
  Soldier& two = boarded(holder, M::cKnight);
  holder.AddOrder(&holder, Order::DEAD);
  tick();
  EXPECT_TRUE(holder.Dead());
  EXPECT_TRUE(holder.GetSoldiersArray().empty());
  for (Soldier* unit : {&one, &two}) {
    EXPECT_FALSE(unit->bunkered());
    // Depending on the tick, the death is still queued or already over.
    EXPECT_TRUE(unit->OrderExist(Order::DEAD) || unit->Dead());
  }
}

TEST_F(DefenceTest, ASoldTowerLetsItsGarrisonOutAlive) {
  TowerKind& holder = keep();
  Soldier& inside = boarded(holder, M::cWarrior);
  holder.AddOrder(&holder, Order::SELL);
  // A sale plays over many ticks; the limit ends the loop if it never finishes.
  for (int i = 0; i < 200 && !holder.Dead(); ++i) tick();
  ASSERT_TRUE(holder.Dead());
  EXPECT_FALSE(inside.bunkered());
  EXPECT_TRUE(listed(inside));
  EXPECT_FALSE(inside.OrderExist(Order::DEAD));
  EXPECT_FALSE(inside.Dead());
}

// Taking back a soldier's bonus may leave a hit tower with nothing: it dies then, as it would of
// a hit.
TEST_F(DefenceTest, ATowerThatALetOutLeavesWithoutHealthDies) {
  // The tower's health before the release, and whether it should die of losing the 50.
  struct Case {
    double before;
    bool dies;
  };
  // Taking off 50 leaves -10, 1, 2 and 10. The tower dies with 1 left and lives with 2, so the
  // limit lies between these two.
  for (const Case& c : {Case{40, true}, Case{51, true}, Case{52, false}, Case{60, false}}) {
    TowerKind& holder = keep();
    Soldier& first = boarded(holder, M::cWarrior);
    Soldier& second = boarded(holder, M::cWarrior);
    holder.SetCurrentHealth(c.before);
    EXPECT_EQ(holder.RemoveFirstSoldier().get(), &second);
    EXPECT_EQ(holder.OrderExist(Order::DEAD), c.dies) << c.before;
    // The soldier just let out is spared; the one still inside dies with the tower.
    EXPECT_FALSE(second.OrderExist(Order::DEAD)) << c.before;
    tick();
    EXPECT_EQ(holder.Dead(), c.dies) << c.before;
    EXPECT_EQ(first.OrderExist(Order::DEAD), c.dies) << c.before;
    // Clears away a tower that survived, since the next case puts its own on the same spot.
    if (!c.dies) holder.AddOrder(&holder, Order::DEAD);
    tick();
  }
}

TEST_F(DefenceTest, AGarrisonIsSavedInsideTheTowersElementAndReadBackIntoANewTower) {
  TowerKind& holder = keep();
  Soldier& warrior = boarded(holder, M::cWarrior);
  Soldier& archer = boarded(holder, M::cArcher);
  Soldier& knight = boarded(holder, M::cKnight);
  // Holds a tab besides the special characters of XML. A tab written plainly would be read back as
  // a blank.
  archer.ID = "a'b&c\"d<e>\tf";
  // Values that a new archer would not have by chance, so they prove that the element was read.
  archer.SetCurrentHealth(77.5);
  archer.EventTime = 1234;
  // Gives the tower an order to save, so that the place of the orders after the soldiers can be
  // checked.
  holder.AddOrder(&holder, Order::TIMER_HIDELIFE);
  const std::optional<std::string> saved = holder.GetXMLState();
  ASSERT_TRUE(saved);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(saved->c_str())) << *saved;
  const pugi::xml_node element = document.child("i");
  EXPECT_EQ(std::string(element.attribute("ready").value()), "true");
  const pugi::xml_node first = element.first_child();
  ASSERT_EQ(std::string(first.name()), "soldiers") << *saved;
  std::vector<int32_t> indices;
  for (const pugi::xml_node& entry : first.children()) {
    EXPECT_EQ(std::string(entry.name()), "i");
    // The soldiers are written in the order of boarding, which decides who leaves first after
    // loading.
    indices.push_back(entry.attribute("ind").as_int());
  }
  EXPECT_EQ(indices,
            (std::vector<int32_t>{warrior.ItemIndex(), archer.ItemIndex(), knight.ItemIndex()}));
  EXPECT_EQ(std::string(first.next_sibling().name()), "o");

  // As the save reader does: into the world first, then the rest of the element.
  auto made = MemoryManager::CreateUnit(M::cTower, 600, 600, 1);
  auto& copy = dynamic_cast<TowerKind&>(*made);
  // Read before the garrison comes in: soldiers read back must not add their 50 each.
  const double health = copy.myHealth.CurrentHealth;
  world->AddObject(made);
  copy.RestoreAdditionalData(element);
  ASSERT_EQ(copy.GetSoldiersArray().size(), 3u);
  EXPECT_EQ(copy.myHealth.CurrentHealth, health);
  EXPECT_EQ(copy.insbunker->picture()->texture(),
            myAtlases::getTexture(myTranslator::otheratlas2lifepassind13));
  std::vector<int32_t> codes;
  for (const auto& inside : copy.GetSoldiersArray()) {
    codes.push_back(inside->toString());
    EXPECT_TRUE(inside->bunkered());
    EXPECT_TRUE(inside->restoreFlag);
    EXPECT_FALSE(inside->visible());
    EXPECT_FALSE(listed(*inside));
    EXPECT_EQ(inside->parent(), nullptr);
    EXPECT_EQ(inside->ownerUnit.get(), &copy);
  }
  EXPECT_EQ(codes, (std::vector<int32_t>{M::cWarrior, M::cArcher, M::cKnight}));
  // The archer, second to board, is second again.
  Soldier& restored = *copy.GetSoldiersArray()[1];
  EXPECT_EQ(restored.ItemIndex(), archer.ItemIndex());
  EXPECT_EQ(restored.ID, archer.ID);
  EXPECT_EQ(restored.myHealth.CurrentHealth, 77.5);
  EXPECT_EQ(restored.EventTime, 1234);
  const int32_t reach = FootSoldierKinds::Row(M::cArcher).attackDistance;
  EXPECT_EQ(restored.AttackDistance, reach + 60);
  // Takes the archer out of the middle of the garrison; the extra 60 has to go even though it was
  // given on reading.
  copy.RemoveFirstSoldier(1);
  EXPECT_EQ(restored.AttackDistance, reach);
}

TEST_F(DefenceTest, ASavedGarrisonEntryThatCannotBeMadeIsSkippedWithALogLine) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<i typ='18874388'><soldiers>"
                           "<i typ='12345' x='1' y='2' idc='1' lf='10'/>"
                           "<i typ='20971524' x='abc' y='2' idc='1' lf='10'/>"
                           "<i typ='20971522' x='300' y='300' idc='1' lf='100'/>"
                           "</soldiers></i>"));
  auto made = MemoryManager::CreateUnit(M::cTower, 300, 300, 1);
  auto& copy = dynamic_cast<TowerKind&>(*made);
  // Has to start before the reading, or the two lines would be missed.
  platform::Log::startCapture();
  copy.RestoreAdditionalData(document.child("i"));
  const std::string log = platform::Log::stopCapture();
  ASSERT_EQ(copy.GetSoldiersArray().size(), 1u);
  EXPECT_EQ(copy.GetSoldiersArray()[0]->toString(), M::cWarrior);
  EXPECT_EQ(copy.GetSoldiersArray()[0]->myHealth.CurrentHealth, 100);
  EXPECT_NE(log.find("type 12345 skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("x is not a number: \"abc\""), std::string::npos) << log;
}

TEST_F(DefenceTest, TheWorldsTeardownDisposesTheGarrisonAndForgetsTheWatch) {
  TowerKind& holder = keep();
  Soldier& archer = boarded(holder, M::cArcher);
  Soldier& warrior = boarded(holder, M::cWarrior);
  // Makes sure there is something to forget, so that the empty list afterwards has a meaning.
  ASSERT_FALSE(holder.watchedCells().empty());
  world->Dispose();
  // Soldiers inside are not on the world's lists, so the tower has to pass the disposal on to
  // them. The cleared image shows that it did.
  EXPECT_EQ(archer.imageStop, nullptr);
  EXPECT_EQ(warrior.imageStop, nullptr);
  EXPECT_TRUE(holder.GetSoldiersArray().empty());
  EXPECT_TRUE(holder.watchedCells().empty());
  // Disposed soldiers do not go to the pool, unlike those that die.
  EXPECT_EQ(MemoryManager::CacheSize(), 0u);
}

TEST_F(DefenceTest, AnEnemyInAWatchedCellIsAttackedOnlyWithinReachAndOneAtATime) {
  TowerKind& arrows = tower(M::cTower2, 300, 300);
  const myPoint centre = arrows.GetCenterPoint();
  // A corner of the watched square lies farther than the reach.
  Soldier& far = target(M::cSkeleton, centre.x + 300, centre.y + 300);
  const auto& cells = arrows.watchedCells();
  EXPECT_NE(std::find(cells.begin(), cells.end(), far.currentTile()), cells.end());
  EXPECT_FALSE(arrows.OrderExist(Order::FIRE));
  // About 283 px away, which is within reach.
  Soldier& near = target(M::cSkeleton, centre.x + 200, centre.y + 200);
  EXPECT_EQ(targetOf(arrows), &near);
  // Closer than the first target, yet the tower keeps the one it has.
  target(M::cSkeleton, centre.x - 100, centre.y);
  EXPECT_EQ(targetOf(arrows), &near);
  // Own units and buildings are never taken.
  arrows.RemoveAllOrders();
  target(M::cWarrior, centre.x + 50, centre.y, 1);
  EXPECT_FALSE(arrows.OrderExist(Order::FIRE));
  TowerKind& enemyTower = tower(M::cNtower, 500, 300, 2);
  // An enemy building is refused even when the order is given outright.
  arrows.AddOrder(&enemyTower, Order::FIRE, enemyTower.GetCenterPoint());
  EXPECT_FALSE(arrows.OrderExist(Order::FIRE));
}

TEST_F(DefenceTest, LandUnitsAndAirshipsAreTakenByThemselvesShipsOnlyWhenOrdered) {
  TowerKind& arrows = tower(M::cTower2, 300, 300);
  const myPoint centre = arrows.GetCenterPoint();
  auto ship = makeTestUnit("ship", M::cNShip, WARWorld::LAYER2, centre.x + 100, centre.y);
  // The watch works by cells of the grid, so the test unit has to have one to be noticed.
  ship->needTile = true;
  world->AddObject(ship);
  EXPECT_FALSE(arrows.OrderExist(Order::FIRE));
  arrows.AddOrder(ship.get(), Order::FIRE, ship->GetCenterPoint());
  EXPECT_EQ(targetOf(arrows), ship.get());
  // Drops the ship, because a tower with a target would not take the airship.
  arrows.RemoveAllOrders();
  auto airship = makeTestUnit("airship", M::cNAirship, WARWorld::LAYER1, centre.x, centre.y + 100);
  airship->needTile = true;
  world->AddObject(airship);
  EXPECT_EQ(targetOf(arrows), airship.get());
}

TEST_F(DefenceTest, InANetworkGameWithAlliesAnotherSidesTowerWatchesNothing) {
  setGameType(myGameType::GAME_MULTIPLEER);
  myUnit::teams = {3};
  // Side 2 is not in teams, so its tower watches nothing; the local side's tower still does.
  EXPECT_TRUE(tower(M::cTower2, 300, 300, 2).watchedCells().empty());
  EXPECT_FALSE(tower(M::cTower2, 700, 300, 1).watchedCells().empty());
  // With no allies left, a new tower of side 2 watches again, though the game is still a network
  // game.
  myUnit::teams.clear();
  EXPECT_FALSE(tower(M::cTower2, 300, 700, 2).watchedCells().empty());
}

}  // namespace

// The road of a command through the whole game: the display root started as ./play starts it, a
// mission started from the menu, taps and drags as the window system delivers them, and frames
// until the mission has ended and the game is back at the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/PointsControll.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/DynamicMenu.h"
#include "Menu/HelpWindow.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Miner.h"
#include "Units/Other/myMessage.h"
#include "Units/WorkerUnit.h"
#include "framework/MissionXML.h"
#include "support/GameRun.h"
#include "support/LegendMeadow.h"

namespace {

using M = MemoryManager;

// At 32 map units a cell, the meadow measures 960 x 640 units.
constexpr int kColumns = 30;
constexpr int kRows = 20;

// The letters of the objects on a meadow and the map pictures they stand for. The Necromants
// of the folder "units1" are side 2.
constexpr LegendEntry kLegend[] = {
    {'k', "units/knight.png"},  {'w', "units/warrior.png"}, {'s', "units1/nskeleton.png"},
    {'b', "units1/nbrute.png"}, {'f', "units1/nfarm.png"},  {'c', "units/castl.png"},
    {'p', "units/peas.png"},    {'g', "units/gminer.png"},  {'n', "units1/ncastle.png"}};

// A meadow of 30 x 20 cells with objects: each (row, line) pair draws the start of a row of the
// object layer with the letters of the legend.
std::string meadow(const std::vector<std::pair<int, std::string>>& objects) {
  // A letter's place in its line is its column, counted from 0: "...w" puts a warrior in column 3.
  return LegendMeadow(kLegend, kColumns, kRows, objects);
}

// The name has to be the one the test gave to addMap, since it is what ties the record to the
// meadow.
std::shared_ptr<MissionRecord> mission(const std::string& name) {
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", name);
  record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
  return record;
}

// `skip` is counted down only on units that match both code and side, because the && stops earlier
// for the others. With skip 1 the second match is returned, and null when there are too few. Dead
// units still in the list count as matches.
myUnit* find(const WARWorld& world, int32_t code, int32_t side, int skip = 0) {
  for (myUnit* unit : world.unitList)
    if (unit->toString() == code && unit->IdCommand == side && skip-- == 0) return unit;
  return nullptr;
}

// Compares addresses without reading the unit, so it can also be asked about a unit that has left
// the world.
bool listed(const WARWorld& world, const myUnit* unit) {
  return std::find(world.unitList.begin(), world.unitList.end(), unit) != world.unitList.end();
}

// Goes through the slots from 0 up and returns a copy of the first order with this code; empty
// slots are passed over.
std::optional<Order> orderOf(const myUnit& unit, int32_t code) {
  for (int slot = 0; slot < OrderList::SlotCount; ++slot)
    if (std::optional<Order> order = unit.orderList.GetOrder(slot); order && order->_type == code)
      return order;
  return std::nullopt;
}

bool holds(const myUnit& unit, int32_t code) {
  return orderOf(unit, code).has_value();
}

// Null means either no such order or an order without a target, so a match with a real unit proves
// both the order and its aim. The pointer does not keep the target alive.
const myUnit* targetOf(const myUnit& unit, int32_t code) {
  const std::optional<Order> order = orderOf(unit, code);
  return order ? order->_atom.get() : nullptr;
}

// Counts the living units of both sides together, unlike `find`, which asks for a side and accepts
// dead ones.
int count(const WARWorld& world, int32_t code) {
  return static_cast<int>(std::count_if(
      world.unitList.begin(), world.unitList.end(),
      [code](const myUnit* unit) { return unit->toString() == code && !unit->Dead(); }));
}

// The end banner is itself an entry of the unit list, so it is found by its type; null means the
// mission has not shown one yet.
const myMessage* banner(const WARWorld& world) {
  for (myUnit* unit : world.unitList)
    if (auto* message = dynamic_cast<const myMessage*>(unit)) return message;
  return nullptr;
}

// The stage rectangle through the centres of the units.
platform::Rectangle areaOf(const GameRun& run, const std::vector<myUnit*>& units) {
  // The list must not be empty, since the box starts as the first unit's point and grows from
  // there. A single unit gives a box of zero size, so callers widen it before dragging.
  platform::Point low = run.onScreen(*units.front()), high = low;
  for (const myUnit* unit : units) {
    const platform::Point at = run.onScreen(*unit);
    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The game has left the mission: the menu is open again and the world is gone with its objects.
void expectBackAtTheMenu(GameRun& run, const std::weak_ptr<platform::DisplayObject>& world) {
  // The world comes in as a weak pointer because a shared one held by the test would itself keep
  // it alive and the last check could not succeed.
  EXPECT_EQ(run.world(), nullptr);
  ASSERT_NE(run.game().menu(), nullptr);
  EXPECT_NE(run.game().menu()->world(), nullptr) << "the menu plays its demo again";
  // One more frame runs before the old world is expected to be freed; the check belongs after it.
  run.frame();
  EXPECT_TRUE(world.expired());
}

class GameRoadTest : public testing::Test {
 protected:
  // Each test gets its own run, so maps added and missions started in one test are not carried
  // into the next through it.
  GameRun run;
};

TEST_F(GameRoadTest, TapsSelectAndAttackUntilTheLastBuildingFallsAndTheMenuReturns) {
  // The knight stands in column 3 and the skeleton in column 15, twelve cells or 384 units apart,
  // so the knight has to walk before it can strike. The farm lies further along the same row.
  run.app().addMap("road", meadow({{6, "...w"}, {8, "...k...........s..........f"}, {10, "...w"}}));
  ASSERT_TRUE(run.reachMenu());
  ASSERT_TRUE(run.startMission(mission("road")));
  EXPECT_EQ(run.game().menu(), nullptr);
  EXPECT_TRUE(run.game().Active);
  WARWorld& world = *run.world();
  // Taken while the mission runs, as the reference `world` must not be used once the menu is back.
  const std::weak_ptr<platform::DisplayObject> worldAlive = world.weak_from_this();
  myUnit* knight = find(world, M::cKnight, 1);
  myUnit* skeleton = find(world, M::cSkeleton, 2);
  myUnit* farm = find(world, M::cNfarm, 2);
  // The two warriors share code and side, so the second is asked for with skip 1.
  const std::vector<myUnit*> army = {find(world, M::cWarrior, 1), knight,
                                     find(world, M::cWarrior, 1, 1)};
  ASSERT_TRUE(knight && skeleton && farm && army.front() && army.back());

  run.tap(run.onScreen(*knight));
  EXPECT_EQ(world.CurObj, std::vector<myUnit*>{knight});
  EXPECT_TRUE(knight->IsSelect);
  run.shot("1-soldier-selected");

  // The same kind of tap that selected the knight becomes an attack here, because it lands on an
  // enemy while an own soldier is selected.
  run.tap(run.onScreen(*skeleton));
  EXPECT_EQ(targetOf(*knight, Order::FIRE), skeleton);
  EXPECT_EQ(count(world, M::cCommandSignalRed), 1) << "a red marker on the target";
  EXPECT_FALSE(holds(*army.front(), Order::FIRE)) << "only the selection attacks";

  // The position is copied before the fight, to measure afterwards how far the knight has come.
  const myPoint start = knight->GetCenterPoint();
  ASSERT_TRUE(run.runUntil([&] { return skeleton->HealthPercentage() < 50; }, 600));
  EXPECT_GT(myUnit::Length2P(start, knight->GetCenterPoint()), 200) << "it walked to the enemy";
  EXPECT_LT(knight->HealthPercentage(), 100) << "the skeleton hit back";
  run.shot("2-fight");
  // A fallen unit stays listed for a while, so the wait is for it to leave the list and not just
  // for its death.
  ASSERT_TRUE(run.runUntil([&] { return !listed(world, skeleton); }, 600));
  EXPECT_TRUE(skeleton->Dead());
  EXPECT_EQ(skeleton->parent(), nullptr) << "off its layer";
  EXPECT_FALSE(knight->Dead());
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PPoints), 50);
  EXPECT_FALSE(world.CompleteFailedFlag) << "the farm still stands";

  // Shift and a drag over the ground around the army draw the selection rectangle.
  platform::Rectangle around = areaOf(run, army);
  // The rectangle runs through the soldiers' centres, so 40 is added on each side to start and end
  // the drag on open ground and take the outer soldiers in whole.
  run.drag({around.x - 40, around.y - 40}, {around.right() + 40, around.bottom() + 40}, true);
  // The selection is waited for, as it need not be complete when the drag ends.
  ASSERT_TRUE(run.runUntil([&] { return world.CurObj.size() == 3; }, 60));
  for (myUnit* soldier : army) EXPECT_TRUE(soldier->IsSelect);

  // Column 20, row 15 is the map point (640, 480), free ground off the rows where the objects
  // stand.
  const myPoint meetingPoint(20 * 32, 15 * 32);
  // Taps are given in stage coordinates, so the map point is converted with the camera as it
  // stands now.
  run.tap(world.MapToStage(meetingPoint));
  for (myUnit* soldier : army) EXPECT_TRUE(holds(*soldier, Order::MOVE));
  EXPECT_EQ(count(world, M::cCommandSignalGreen), 1) << "a green marker where they go";
  ASSERT_TRUE(run.runUntil(
      [&] {
        return std::all_of(army.begin(), army.end(), [&](myUnit* soldier) {
          // Three soldiers cannot share one point, so arriving means being within 80 units, two
          // and a half cells, of it.
          return myUnit::Length2P(soldier->GetCenterPoint(), meetingPoint) < 80;
        });
      },
      900));

  run.tap(run.onScreen(*farm));
  for (myUnit* soldier : army) EXPECT_EQ(targetOf(*soldier, Order::FIRE), farm);
  // The skeleton is already gone, so the farm's fall leaves the enemy with nothing and ends the
  // mission.
  ASSERT_TRUE(run.runUntil([&] { return world.CompleteFailedFlag; }, 1500));
  EXPECT_TRUE(farm->Dead());
  const myMessage* won = banner(world);
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->ID, myMessage::kComplete);
  // The banner is looked at after 20 frames, and the menu must follow within 60 more.
  run.frame(20);
  EXPECT_TRUE(won->isShow());
  EXPECT_NE(run.world(), nullptr) << "the banner stays for its time";
  run.shot("3-end-banner");

  ASSERT_TRUE(run.runUntil([&] { return run.game().menu() != nullptr; }, 60));
  expectBackAtTheMenu(run, worldAlive);
}

TEST_F(GameRoadTest, TheLastOwnSoldierFallingLosesTheMissionAndTheMenuReturns) {
  // One warrior in column 3 faces two brutes in column 12, odds meant to be lost. Side 1 has
  // nothing else on the map, so his death decides the mission.
  run.app().addMap("lost", meadow({{8, "...w........b"}, {10, "............b"}}));
  ASSERT_TRUE(run.reachMenu());
  ASSERT_TRUE(run.startMission(mission("lost")));
  WARWorld& world = *run.world();
  const std::weak_ptr<platform::DisplayObject> worldAlive = world.weak_from_this();
  myUnit* warrior = find(world, M::cWarrior, 1);
  myUnit* brute = find(world, M::cBrute, 2);
  ASSERT_TRUE(warrior && brute);

  run.tap(run.onScreen(*warrior));
  // The warrior is sent into the fight so that the outcome does not hang on the brutes coming to
  // him.
  run.tap(run.onScreen(*brute));
  ASSERT_EQ(targetOf(*warrior, Order::FIRE), brute);
  ASSERT_TRUE(run.runUntil([&] { return world.CompleteFailedFlag; }, 1500));
  EXPECT_TRUE(warrior->Dead());
  const myMessage* lost = banner(world);
  ASSERT_NE(lost, nullptr);
  // The flag awaited above is raised by a win as well as by a loss; the banner's ID tells them
  // apart.
  EXPECT_EQ(lost->ID, myMessage::kFailed);

  // The loss banner waits twice as long as the win's.
  run.frame(60);
  EXPECT_NE(run.world(), nullptr);
  ASSERT_TRUE(run.runUntil([&] { return run.game().menu() != nullptr; }, 60));
  expectBackAtTheMenu(run, worldAlive);
}

TEST_F(GameRoadTest, TheArmyTearingDownTheEnemysOnlyCastleWinsTheMission) {
  // Three knights stand in one column, two rows apart, with the castle on the middle knight's row.
  run.app().addMap("siege", meadow({{6, "...k"}, {8, "...k.............n"}, {10, "...k"}}));
  ASSERT_TRUE(run.reachMenu());
  ASSERT_TRUE(run.startMission(mission("siege")));
  WARWorld& world = *run.world();
  const std::weak_ptr<platform::DisplayObject> worldAlive = world.weak_from_this();
  myUnit* castle = find(world, M::cNcastle, 2);
  const std::vector<myUnit*> army = {find(world, M::cKnight, 1), find(world, M::cKnight, 1, 1),
                                     find(world, M::cKnight, 1, 2)};
  // Checking the last knight is enough: a third match can be found only if the first two exist.
  ASSERT_TRUE(castle && army.back());
  ASSERT_TRUE(run.runUntil([&] { return castle->m_ready(); }, 90)) << "its construction plays";

  platform::Rectangle around = areaOf(run, army);
  run.drag({around.x - 40, around.y - 40}, {around.right() + 40, around.bottom() + 40}, true);
  ASSERT_TRUE(run.runUntil([&] { return world.CurObj.size() == 3; }, 60));
  run.tap(run.onScreen(*castle));
  for (myUnit* knight : army) EXPECT_EQ(targetOf(*knight, Order::FIRE), castle);
  // Damage is awaited first, so that the next check sees a castle that is hit but not yet fallen
  // and shows that the mission does not end early.
  ASSERT_TRUE(run.runUntil([&] { return castle->HealthPercentage() < 100; }, 600));
  EXPECT_FALSE(world.CompleteFailedFlag) << "a damaged castle still stands";
  ASSERT_TRUE(run.runUntil([&] { return world.CompleteFailedFlag; }, 1800));
  EXPECT_TRUE(castle->Dead());
  EXPECT_FALSE(listed(world, castle));
  const myMessage* won = banner(world);
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->ID, myMessage::kComplete);
  run.shot("4-castle-fallen");
  ASSERT_TRUE(run.runUntil([&] { return run.game().menu() != nullptr; }, 90));
  expectBackAtTheMenu(run, worldAlive);
}

// This is the ledger of side 1, which changes at once, while the counter on the top bar follows
// over several frames.
double gold() {
  return InformPanel::GetResource(1, InformPanel::PGold);
}

// What the top bar's gold counter shows; -1 while it has none.
int32_t shownGold() {
  // The bar or its counter may not exist yet. The -1 cannot equal the amounts waited for, so a
  // wait simply goes on.
  InformPanel* bar = InformPanel::getInstance();
  const PointsControll* counter = bar ? bar->counter(InformPanel::PGold) : nullptr;
  return counter ? counter->currentValue : -1;
}

TEST_F(GameRoadTest, AWorkerTappedOntoTheGoldMineCarriesTenGoldPerTripToTheCastle) {
  // The worker starts between the castle in the upper left and the mine in the lower right, so a
  // trip has a clear way out and back.
  run.app().addMap("mine", meadow({{6, "..c"}, {10, "........p"}, {12, "................g"}}));
  ASSERT_TRUE(run.reachMenu());
  ASSERT_TRUE(run.startMission(mission("mine")));
  WARWorld& world = *run.world();
  myUnit* castle = find(world, M::cCastl, 1);
  // The cast is needed to read the gold a worker carries; it also passes on a null from `find`,
  // which the assertion below catches.
  auto* peasant = dynamic_cast<WorkerUnit*>(find(world, M::cPeasant, 1));
  myUnit* mine = find(world, M::cMiner, Miner::kSide);
  ASSERT_TRUE(castle && peasant && mine);
  ASSERT_TRUE(run.runUntil([&] { return castle->m_ready() && mine->m_ready(); }, 90));
  EXPECT_EQ(gold(), 0);

  run.tap(run.onScreen(*peasant));
  ASSERT_EQ(world.CurObj, std::vector<myUnit*>{peasant});
  run.tap(run.onScreen(*mine));
  EXPECT_EQ(targetOf(*peasant, Order::FIRE), mine);
  // The load on the worker and the side's ledger are separate: here the worker carries gold while
  // the ledger still reads 0.
  ASSERT_TRUE(run.runUntil([&] { return peasant->gold > 0; }, 900)) << "it mines";
  EXPECT_EQ(gold(), 0) << "the gold counts once it is home";
  ASSERT_TRUE(run.runUntil([&] { return gold() > 0; }, 900));
  // The wait stops at the first amount above 0, so finding exactly 10 shows that the load is
  // booked in one piece.
  EXPECT_EQ(gold(), 10);
  EXPECT_TRUE(run.runUntil([&] { return shownGold() == 10; }, 60)) << "the top bar counts it";
  EXPECT_EQ(peasant->gold, 0);
  EXPECT_LT(myUnit::Length2P(peasant->GetCenterPoint(), castle->GetCenterPoint()),
            myUnit::Length2P(peasant->GetCenterPoint(), mine->GetCenterPoint()))
      << "unloaded at the castle";
  run.shot("5-gold-home");
  ASSERT_TRUE(run.runUntil([&] { return gold() > 10; }, 1800)) << "and goes back for more";
  // The second trip adds the same load, 10 + 10 = 20, without another tap.
  EXPECT_EQ(gold(), 20);
  EXPECT_TRUE(run.runUntil([&] { return shownGold() == 20; }, 60));
  // The meadow has no enemy at all, and that alone must not count as a win.
  EXPECT_FALSE(world.CompleteFailedFlag);
}

// The first mission of the Human campaign as the game ships it: the camp stands with its castle,
// workers and trees, and a worker sent to the camp's gold mine brings gold home.
TEST_F(GameRoadTest, TheFirstHumanMissionStartsWithItsCampAndAWorkerBringsGold) {
  ASSERT_TRUE(run.reachMenu());
  const std::shared_ptr<MissionRecord> first = MissionXML::missions.front();
  ASSERT_EQ(first->getText("Name"), Game::TutorialMap);
  ASSERT_TRUE(run.startMission(first));
  // The window is fetched through its base class; the cast gives null if another kind of window is
  // open or none is.
  auto* page = dynamic_cast<HelpWindow*>(SimpleRedWindow::GetSimpleRedWindowInstance());
  ASSERT_NE(page, nullptr) << "the tutorial opens its first page";
  // The OK button is tapped only once the page reports itself created.
  ASSERT_TRUE(run.runUntil([&] { return page->isCreated(); }, 60));
  run.tap(GameRun::centreOf(*page->buttonOk));
  ASSERT_TRUE(run.game().Active);
  WARWorld& world = *run.world();

  myUnit* castle = find(world, M::cCastl, 1);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(count(world, M::cPeasant), 3);
  EXPECT_FALSE(world.rudaList.empty()) << "the valley has its woods";
  myUnit* mine = find(world, M::cMiner, Miner::kSide);
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(run.runUntil([&] { return castle->m_ready() && mine->m_ready(); }, 90));
  // The camp may start with gold of its own, so the result is measured against this amount and not
  // against 0.
  const double before = gold();

  auto* peasant = dynamic_cast<WorkerUnit*>(find(world, M::cPeasant, 1));
  ASSERT_NE(peasant, nullptr);
  // The camera is moved first and given two frames, because onScreen depends on where it stands
  // and a tap reaches only what is in view. The mine gets the same treatment below; the selection
  // outlasts the move.
  world.SetFocusOnThisUnit(peasant, 0);
  run.frame(2);
  run.tap(run.onScreen(*peasant));
  ASSERT_EQ(world.CurObj, std::vector<myUnit*>{peasant});
  world.SetFocusOnThisUnit(mine, 0);
  run.frame(2);
  run.tap(run.onScreen(*mine));
  EXPECT_EQ(targetOf(*peasant, Order::FIRE), mine);
  ASSERT_TRUE(run.runUntil([&] { return gold() > before; }, 1800));
  // One load is 10 here too, so the ledger must have grown by exactly that at the first change.
  EXPECT_EQ(gold(), before + 10);
}

}  // namespace

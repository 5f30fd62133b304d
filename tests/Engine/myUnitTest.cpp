/*
 * Drives myUnit tick by tick and checks what its order queue, movement, cell registration and life
 * cycle leave behind. Orders go in through the unit's own calls, DoOrders hands them to Do, and
 * the answer of Do decides whether an order stays for the next tick. A recording subclass does the
 * walking and notes which orders ran, while a stub grid and its cells show where a unit is
 * registered. Tests that need layers, sounds or neighbours put units into a world on a stage, and
 * the rest use bare units. The grid, view bounds, counters and side settings are static, so a test
 * sets them before the calls that read them.
 */
#include "Engine/myUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Engine/Numbers.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/UnitCell.h"
#include "Engine/UnitGrid.h"
#include "Engine/WARWorld.h"
#include "Engine/myLayer.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

namespace {

// A cell that lists whoever enters; every registered unit counts as a fighting unit.
class FakeCell : public UnitCell {
 public:
  // A second entry of the same unit is not filtered out, so comparing the list with a one-element
  // vector also catches a double registration.
  void add(myUnit& unit) override { units.push_back(&unit); }
  // Erasing by address does nothing for a unit that is not listed, so leaving twice does no harm.
  void remove(myUnit& unit) override { std::erase(units, &unit); }
  int32_t fightingUnitCount() const override { return static_cast<int32_t>(units.size()); }
  bool holds(const myUnit& unit) const override {
    return std::find(units.begin(), units.end(), &unit) != units.end();
  }
  // Answers in order of entry, and null when the asking unit is alone or the cell is empty, so a
  // unit never counts as its own blocker.
  myUnit* firstFighterOtherThan(const myUnit& unit) const override {
    for (myUnit* other : units)
      if (other != &unit) return other;
    return nullptr;
  }

  std::vector<myUnit*> units;
};

// 32-pixel cells over `columns` x `rows`; `single` puts the whole map into one cell.
class FakeGrid : public UnitGrid {
 public:
  FakeGrid(int columns, int rows) : columns_(columns), rows_(rows) {}

  // Returns null outside the map. Negative coordinates are refused before the conversion to
  // columns and rows, so the result does not depend on how that conversion rounds. Cells come into
  // being on first access, and a std::map does not move its elements, so a pointer handed out
  // stays valid as long as the grid lives.
  UnitCell* cellAt(const myPoint& point) override {
    if (point.x < 0 || point.y < 0) return nullptr;
    const int column = point.tX(), row = point.tY();
    if (column >= columns_ || row >= rows_) return nullptr;
    // The range checks above still apply with `single` set: a point outside the map has no cell in
    // either mode.
    return single ? &cells_[{0, 0}] : &cells_[{column, row}];
  }
  FakeCell& cell(int column, int row) { return cells_[{column, row}]; }

  bool single = false;

 private:
  int columns_;
  int rows_;
  std::map<std::pair<int, int>, FakeCell> cells_;
};

// A map object of 10 x 10 pixels that walks straight to the point of its MOVE and MOVEAROUND
// orders on the ticks of its `Speed`; other orders go to `script` first when it is set.
class Walker : public myUnit {
 public:
  explicit Walker(int32_t x = 0, int32_t y = 0, int32_t side = 2, Health health = Health(11, 100))
      : myUnit(x, y, 0, 0, 10, 10, side, {}, health) {}

  // True keeps the order queued and false drops it. The code is noted before anything else
  // happens, so `ran` also shows orders that threw or made no step, while an order held back by
  // the unit is missing from it.
  bool Do(Order& order) override {
    ran.push_back(order._type);
    if ((order._type == Order::MOVE || order._type == Order::MOVEAROUND) && order._point) {
      // Between the ticks of its speed the order has to answer true, or it would be dropped before
      // the unit arrives.
      if (!everyNTicks(EventTime, Speed)) return true;
      const myPoint centre = GetCenterPoint();
      // The angle runs from the target to the centre, against the direction of travel: from (5, 5)
      // to (44, 5) it is atan2(0, -39), which is pi, and yet the unit steps to the right.
      const double angle = std::atan2(centre.y - order._point->y, centre.x - order._point->x);
      return MoveAngle(collisionLayer, angle, *order._point, order._type);
    }
    if (script) {
      // An empty optional passes the order on to the base class, so a script can answer for a few
      // codes and leave the others as they are.
      if (std::optional<bool> answer = script(order)) return *answer;
    }
    return myUnit::Do(order);
  }
  void Idle() override { ++idles; }
  void Update() override { ++updates; }
  void Appeared() override {
    ++appearances;
    myUnit::Appeared();
  }
  void Hide() override { ++hidings; }
  void OnCreate() override { ++creations; }
  int32_t toString() const override { return code; }

  std::function<std::optional<bool>(Order&)> script;
  std::vector<int32_t> ran;
  int idles = 0, updates = 0, appearances = 0, hidings = 0, creations = 0;
  int32_t code = 77;
};

// Looks through the full range of slots, as an empty slot does not have to mean the end of the
// queue. The result is a copy: changing it leaves the unit's order as it was.
std::optional<Order> findOrder(const myUnit& unit, int32_t code) {
  for (int i = 0; i < OrderList::SlotCount; ++i) {
    auto order = unit.orderList.GetOrder(i);
    if (order && order->_type == code) return order;
  }
  return std::nullopt;
}

class myUnitTest : public FreshStatics {
 protected:
  // Calls the unit directly, without a layer, so no other object gets a tick and nothing is sorted
  // or removed by a layer's walk.
  static void tick(myUnit& unit, int times = 1) {
    for (int i = 0; i < times; ++i) unit.DoOrders();
  }
};

// A world on a stage, so that its layers exist.
class myUnitWorldTest : public myUnitTest {
 protected:
  void SetUp() override {
    stage = std::make_shared<platform::Stage>(1280, 720);
    world = std::make_shared<WARWorld>(0, 0, nullptr);
    stage->addChild(world);
  }
  // Disposing here, while the members still exist, lets objects leave their cells before the grid
  // is destroyed.
  void TearDown() override { world->Dispose(); }

  // Entering the world queues a CREATE order, so a unit from here does not start with an empty
  // queue.
  std::shared_ptr<Walker> place(int32_t x, int32_t y, int32_t side = 2) {
    auto unit = std::make_shared<Walker>(x, y, side);
    world->AddObject(unit);
    return unit;
  }

  // Outlives the world, whose teardown takes the objects out of their cells.
  FakeGrid grid{10, 10};
  // Members are destroyed in reverse order of declaration: the world first, then the stage, then
  // the grid. Moving the grid below them would free its cells too early.
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<WARWorld> world;
};

}  // namespace

// --- Walking ---

TEST_F(myUnitTest, WalksStepByStepAndReportsArrival) {
  Walker unit(0, 0);
  unit.AddOrder(nullptr, Order::MOVE, myPoint(44, 5));
  double lastX = unit.GetCenterPoint().x;
  int ticks = 0;
  // The limit of 100 ticks turns a unit that never arrives into a failed expectation instead of an
  // endless loop.
  while (unit.OrderExist(Order::MOVE) && ticks < 100) {
    tick(unit);
    ++ticks;
    EXPECT_NEAR(unit.GetCenterPoint().x - lastX, 2, 1e-9) << "tick " << ticks;
    EXPECT_NEAR(unit.GetCenterPoint().y, 5, 1e-9);
    lastX = unit.GetCenterPoint().x;
  }
  // From 5 to 44 in steps of 2: the step that starts 1 pixel away still runs, then arrives.
  EXPECT_EQ(ticks, 20);
  EXPECT_NEAR(unit.x(), 40, 1e-9);
  // DONE carries the centre actually reached, 45, and not the 44 that was ordered: the last step
  // goes from 43 to 45 and is not shortened to hit the target.
  const auto done = findOrder(unit, Order::DONE);
  ASSERT_TRUE(done && done->_point);
  EXPECT_NEAR(done->_point->x, 45, 1e-9);
  EXPECT_EQ(done->_atom.get(), &unit);

  // DONE lives for one tick, as the base handler answers false to it.
  tick(unit);
  EXPECT_FALSE(unit.OrderExist(Order::DONE));
  EXPECT_EQ(unit.orderList.RealOrderLength(), 0);
}

TEST_F(myUnitTest, ActsOnlyOnTicksOfItsSpeed) {
  struct Case {
    int32_t speed;
    int ticks;
    int steps;
  };
  // A speed of 0 or less acts on every tick instead of dividing by zero.
  for (const Case& c :
       {Case{1, 6, 6}, Case{3, 9, 3}, Case{3, 8, 2}, Case{0, 4, 4}, Case{-5, 4, 4}}) {
    Walker unit(0, 0);
    unit.Speed = c.speed;
    // The target is far beyond the reach of these few steps, so arrival cannot end the order
    // early. At speed 3 the steps fall on ticks 3, 6 and 9, which is why eight ticks give two and
    // nine give three.
    unit.AddOrder(nullptr, Order::MOVE, myPoint(1000, 5));
    tick(unit, c.ticks);
    EXPECT_NEAR(unit.x(), 2.0 * c.steps, 1e-9) << "speed " << c.speed;
    EXPECT_EQ(unit.EventTime, c.ticks);
  }
}

TEST_F(myUnitTest, MovingRegistersInTheCellUnderTheCentre) {
  FakeGrid grid(10, 10);
  UnitGrid::setLand(&grid);
  Walker unit(20, 0);
  // Registration depends on this flag. With it cleared, the SetCurrentTile call at the end of the
  // test takes the unit out of its cell instead of moving it.
  unit.needTile = true;
  unit.SetCurrentTile(unit.GetCenterPoint());
  EXPECT_EQ(unit.currentTile(), &grid.cell(0, 0));

  unit.AddOrder(nullptr, Order::MOVE, myPoint(100, 5));
  tick(unit, 4);  // centre 25 -> 33
  EXPECT_EQ(unit.currentTile(), &grid.cell(1, 0));
  EXPECT_TRUE(grid.cell(0, 0).units.empty());
  EXPECT_EQ(grid.cell(1, 0).units, std::vector<myUnit*>{&unit});

  // Outside the grid the old registration stays.
  unit.SetCurrentTile(myPoint(-50, 5));
  EXPECT_EQ(unit.currentTile(), &grid.cell(1, 0));

  unit.needTile = false;
  unit.SetCurrentTile(unit.GetCenterPoint());
  EXPECT_EQ(unit.currentTile(), nullptr);
  EXPECT_TRUE(grid.cell(1, 0).units.empty());
}

TEST_F(myUnitTest, CellOfAnEarlierGridIsForgottenNotTouched) {
  auto grid = std::make_unique<FakeGrid>(4, 4);
  UnitGrid::setLand(grid.get());
  Walker unit(0, 0);
  unit.needTile = true;
  unit.SetCurrentTile(unit.GetCenterPoint());
  ASSERT_NE(unit.currentTile(), nullptr);

  // The static grid pointer is cleared before the grid is freed. The unit still remembers a cell
  // that is about to vanish, so it must notice the change of grid without reading through that
  // pointer.
  UnitGrid::setLand(nullptr);
  grid.reset();
  EXPECT_EQ(unit.currentTile(), nullptr);
  unit.Dispose();  // leaves no cell of the freed grid
}

TEST_F(myUnitTest, BlockedUnitQueuesADetourAndStepsOnce) {
  FakeGrid grid(10, 10);
  UnitGrid::setLand(&grid);
  Walker blocker(35, 11);  // centre (40, 16), cell (1, 0)
  blocker.needTile = true;
  blocker.SetCurrentTile(blocker.GetCenterPoint());
  Walker unit(24, 11);  // centre (29, 16), cell (0, 0)
  unit.needTile = true;
  unit.SetCurrentTile(unit.GetCenterPoint());
  unit.AddOrder(nullptr, Order::MOVE, myPoint(300, 16));

  // The look-ahead is one step long. From 29 the step ends at 31, still in column 0, so the way
  // counts as free; from 31 it would end at 33, past the border at 32.
  tick(unit);  // 29 -> 31, the next step reaches the blocker's cell
  EXPECT_FALSE(unit.OrderExist(Order::MOVEAROUND));
  tick(unit);
  ASSERT_TRUE(unit.OrderExist(Order::MOVEAROUND));
  EXPECT_TRUE(unit.OrderExist(Order::MOVE));
  EXPECT_EQ(unit.MoveAroundIndex, 1);
  EXPECT_NEAR(unit.GetCenterPoint().x, 33, 1e-9);  // stepped anyway

  const auto detour = findOrder(unit, Order::MOVEAROUND);
  ASSERT_TRUE(detour && detour->_point);
  // The first direction clockwise of the heading whose next step leaves the blocker's cell,
  // 20 pixels from the centre before the step.
  const double angle = 6 * std::numbers::pi / 16;
  // Why 6/16 of pi: from x = 31 a step of 2 at 5/16 of pi ends at 32.11, still in the blocker's
  // column, while at 6/16 it ends at 31.77, back in column 0. The detour point is then about
  // (38.65, 34.48), and y grows downwards, so the turn is clockwise.
  EXPECT_NEAR(detour->_point->x, 31 + 20 * std::cos(angle), 1e-9);
  EXPECT_NEAR(detour->_point->y, 16 + 20 * std::sin(angle), 1e-9);

  unit.ran.clear();
  tick(unit);
  // MOVE is still queued but held while the detour exists; otherwise the unit would make two steps
  // in one tick, one of them back towards the blocker.
  EXPECT_EQ(unit.ran, std::vector<int32_t>{Order::MOVEAROUND});
}

TEST_F(myUnitTest, PushesOnAfterMoreThanFiveFailedSearches) {
  FakeGrid grid(10, 10);
  grid.single = true;  // the blocker stands in every cell
  UnitGrid::setLand(&grid);
  Walker blocker(0, 0);
  blocker.needTile = true;
  // The blocker's centre (5, 5) and the unit's (55, 55) lie in different 32-pixel squares, but the
  // shared cell makes them neighbours, so no direction can leave the blocker's cell.
  blocker.SetCurrentTile(blocker.GetCenterPoint());
  Walker unit(50, 50);

  // Calls 1 to 6 find no way out and each raises the error count by one. The seventh meets a count
  // of 6, which is more than five, so it answers true, clears both counters and queues no detour.
  for (int search = 1; search <= 6; ++search) {
    EXPECT_FALSE(unit.cantMoveAngle(0, &blocker, myPoint(200, 55), Order::MOVE));
    EXPECT_EQ(unit.MoveAroundIndexError, search);
  }
  EXPECT_TRUE(unit.cantMoveAngle(0, &blocker, myPoint(200, 55), Order::MOVE));
  EXPECT_EQ(unit.MoveAroundIndexError, 0);
  EXPECT_EQ(unit.MoveAroundIndex, 0);
  EXPECT_FALSE(unit.OrderExist(Order::MOVEAROUND));
}

TEST_F(myUnitTest, PlayerOrderClearsDetourStateAndParking) {
  Walker unit;
  unit.MoveAroundIndex = 4;
  unit.MoveAroundIndexError = 3;
  unit.parkingPlace = myPoint(1, 2);
  unit.AddOrderUser(nullptr, Order::MOVE, myPoint(10, 10));
  EXPECT_EQ(unit.MoveAroundIndex, 0);
  EXPECT_EQ(unit.MoveAroundIndexError, 0);
  EXPECT_FALSE(unit.parkingPlace);
  EXPECT_TRUE(unit.OrderExist(Order::MOVE));

  unit.InsertOrder(&unit, Order::MOVEAROUND, myPoint(5, 5));
  unit.AddOrder(&unit, Order::MOVEAROUND, myPoint(6, 6));
  // Both ways of queueing a detour raise the index, 0 to 1 to 2. Three orders have gone in by now,
  // yet the queue holds two, so repeated detours do not pile up.
  EXPECT_EQ(unit.MoveAroundIndex, 2);
  EXPECT_EQ(unit.orderList.RealOrderLength(), 2);
}

// --- Order processing ---

TEST_F(myUnitTest, HandlerAnswerDecidesWhetherAnOrderStays) {
  Walker unit;
  unit.script = [](Order& order) -> std::optional<bool> {
    if (order._type == 40) return true;
    if (order._type == 41) return false;
    if (order._type == 42) throw std::runtime_error("broken handler");
    return std::nullopt;
  };
  // The throwing order sits between the other two, so the test shows both that the earlier order
  // survives and that the later one still gets its turn in the same tick.
  unit.AddOrder(nullptr, 40);
  unit.AddOrder(nullptr, 42);
  unit.AddOrder(nullptr, 41);

  // Capture has to start before the tick, as the message is written while the orders run.
  platform::Log::startCapture();
  tick(unit);
  const std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("dropped order 42: broken handler"), std::string::npos) << log;
  // The failing order is gone and the walk went on past it.
  EXPECT_EQ(unit.ran, (std::vector<int32_t>{40, 42, 41}));
  EXPECT_TRUE(unit.OrderExist(40));
  EXPECT_FALSE(unit.OrderExist(41));
  EXPECT_FALSE(unit.OrderExist(42));
  EXPECT_EQ(unit.updates, 1);

  unit.ran.clear();
  tick(unit);
  EXPECT_EQ(unit.ran, std::vector<int32_t>{40});
}

TEST_F(myUnitTest, IdleOnlyWithoutOrders) {
  Walker unit;
  tick(unit, 2);
  EXPECT_EQ(unit.idles, 2);
  EXPECT_EQ(unit.updates, 2);
  // The base handler keeps BUNKER queued without ending it, which makes the third tick a busy one:
  // Update still runs, Idle does not.
  unit.AddOrder(nullptr, Order::BUNKER);
  tick(unit);
  EXPECT_EQ(unit.idles, 2);
  EXPECT_EQ(unit.updates, 3);
}

TEST_F(myUnitTest, FrozenAndDetourHoldOnlyTheirOrders) {
  struct Case {
    const char* name;
    bool frozenProof;
    std::vector<int32_t> queued;
    std::vector<int32_t> ran;
  };
  // `ran` lists what must reach Do within one tick, and what is queued but not listed was held
  // back. In the last row the detour is queued behind both moves and still holds them, so its
  // presence counts and not its place.
  const std::vector<Case> cases = {
      {"frozen holds moves, not death",
       false,
       {Order::FROZEN, Order::MOVE, Order::DEAD},
       {Order::FROZEN, Order::DEAD}},
      {"frozen proof runs all",
       true,
       {Order::FROZEN, Order::MOVE, Order::DEAD},
       {Order::FROZEN, Order::MOVE, Order::DEAD}},
      {"frozen holds fire and factory work",
       false,
       {Order::FROZEN, Order::FIRE, Order::REPAIR, Order::WARFACTORY_MAKE, Order::STATE},
       {Order::FROZEN, Order::STATE}},
      {"detour holds moves",
       false,
       {Order::MOVE, Order::FIREMOVE, Order::MOVEAROUND},
       {Order::MOVEAROUND}},
  };
  for (const Case& c : cases) {
    Walker unit;
    unit.frozenProof = c.frozenProof;
    // Orders that Walker does not treat as steps end here, which keeps the base handlers and their
    // side effects out of the comparison.
    unit.script = [](Order& order) -> std::optional<bool> {
      return order._type != Order::MOVEAROUND;
    };
    for (int32_t code : c.queued) unit.AddOrder(nullptr, code, myPoint(500, 500));
    unit.ran.clear();
    tick(unit);
    EXPECT_EQ(unit.ran, c.ran) << c.name;
  }
}

TEST_F(myUnitTest, BaseHandlerAnswers) {
  struct Case {
    int32_t code;
    bool stays;
  };
  // Do is called directly with an order that was never queued. It has no point and there is no
  // script, so the answer comes straight from the base class; true means the order stays.
  for (const Case& c :
       {Case{Order::SERV_STARTGAME, false}, Case{Order::SERV_ROOM_CHANGETEEM, false},
        Case{Order::CREATE, false}, Case{Order::DONE, false}, Case{Order::STATE, false},
        Case{Order::SELL, false}, Case{Order::REPAIR, false}, Case{Order::RESTORE, false},
        Case{Order::UPGRADE, false}, Case{Order::DEAD, true}, Case{Order::BUNKER, true},
        Case{Order::FINDANDATTACK, true}}) {
    Walker unit;
    Order order(nullptr, c.code);
    EXPECT_EQ(unit.Do(order), c.stays) << "code " << c.code;
  }
}

TEST_F(myUnitTest, HealthBarTimerEndsOnTheNextMultipleOf150) {
  struct Case {
    int32_t hitAt;
    int32_t endsAt;
  };
  for (const Case& c : {Case{149, 150}, Case{150, 300}, Case{0, 150}}) {
    Walker unit;
    // The timer follows the unit's tick count and not the time since the hit, so it lasts between
    // 1 and 150 ticks: a hit at 149 ends one tick later, while one at 150 has just missed that
    // multiple and waits until 300.
    unit.EventTime = c.hitAt;
    unit.AddOrder(&unit, Order::TIMER_HIDELIFE);
    while (unit.OrderExist(Order::TIMER_HIDELIFE) && unit.EventTime < 1000) tick(unit);
    EXPECT_EQ(unit.EventTime, c.endsAt) << "hit at " << c.hitAt;
  }
}

TEST_F(myUnitTest, SpecialOrdersOnEntry) {
  Walker unit;
  // This code is consumed on entry: it sets the flag at once, without a tick, and takes no slot.
  unit.AddOrder(nullptr, Order::LOADFROMFILE);
  EXPECT_TRUE(unit.restoreFlag);
  EXPECT_EQ(unit.orderList.RealOrderLength(), 0);

  unit.AddOrder(nullptr, Order::DEAD, myPoint(1, 1));
  // A second death order is ignored while one is queued, so the first keeps its point (1, 1).
  unit.AddOrder(&unit, Order::DEAD, myPoint(2, 2));
  ASSERT_EQ(unit.orderList.RealOrderLength(), 1);
  EXPECT_EQ(unit.orderList.GetOrder(0)->_point, myPoint(1, 1));

  unit.AddServerOrder(nullptr, Order::MOVE, myPoint(3, 3));
  EXPECT_TRUE(unit.orderList.GetOrder(1)->Net);
}

TEST_F(myUnitTest, FireRegistersInTheCellUnderTheCentre) {
  FakeGrid grid(4, 4);
  UnitGrid::setLand(&grid);
  Walker unit(40, 40);
  unit.needTile = true;
  // Queueing the order is enough: no tick runs and SetCurrentTile is not called here. The centre
  // (45, 45) falls into column 1, row 1.
  unit.AddOrder(nullptr, Order::FIRE);
  EXPECT_EQ(unit.currentTile(), &grid.cell(1, 1));
}

// --- Identity and lifecycle ---

TEST_F(myUnitTest, IndicesCountFrom100AfterAMapLoad) {
  myUnit::ClearCountersForNewGame();
  Walker first, second;
  EXPECT_EQ(first.ItemIndex(), 100);
  EXPECT_EQ(second.ItemIndex(), 101);
  // Starting a new life takes the next free number, so an index is not carried over from the old
  // life.
  first.Reset();
  EXPECT_EQ(first.ItemIndex(), 102);
}

TEST_F(myUnitWorldTest, IndexCounterSkipsTheTreeNumbers) {
  world->rudaListIndex = myUnit::TreeIndexFirst + 40;
  myUnit::ItemIndexCounter = myUnit::TreeIndexFirst - 1;
  EXPECT_EQ(myUnit::GetNewIndex(world.get()), myUnit::TreeIndexFirst - 1);
  // The counter now stands at the first tree number and jumps to the world's `rudaListIndex`, 40
  // further on. Without the jump, new objects would share numbers with trees.
  EXPECT_EQ(myUnit::GetNewIndex(world.get()), myUnit::TreeIndexFirst + 40);
  EXPECT_EQ(myUnit::GetNewIndex(world.get()), myUnit::TreeIndexFirst + 41);
}

TEST_F(myUnitTest, ReuseStartsANewLife) {
  Walker unit(0, 0, 2, Health(11, 80, 80));
  unit.AddCurrentHealth(-70);
  unit.IsSelect = true;
  unit.restoreFlag = true;
  unit.synhrError = 3;
  Walker owner;
  unit.ownerUnit = &owner;
  unit.AddOrder(nullptr, Order::DEAD);
  unit.EventTime = 12;
  // Taken before the reset: the address stays the same afterwards, so the handle can tell the old
  // life from the new one only by the life counter. A handle made after the reset is valid again.
  const UnitHandle target(&unit);
  const int32_t oldIndex = unit.ItemIndex();

  unit.Reset();
  EXPECT_TRUE(target.expired());
  EXPECT_EQ(UnitHandle(&unit).get(), &unit);
  EXPECT_EQ(unit.lifeCounter(), 1);
  EXPECT_GT(unit.ItemIndex(), oldIndex);
  EXPECT_EQ(unit.myHealth.CurrentHealth, 80);
  EXPECT_FALSE(unit.IsSelect);
  EXPECT_FALSE(unit.restoreFlag);
  EXPECT_EQ(unit.synhrError, 0);
  EXPECT_EQ(unit.ownerUnit.get(), nullptr);
  EXPECT_EQ(unit.orderList.RealOrderLength(), 0);
  // The tick count is the one value here that survives the reset.
  EXPECT_EQ(unit.EventTime, 12);
}

TEST_F(myUnitTest, ZeroMaximumHealthIsNeverNaN) {
  Walker unit(0, 0, 2, Health(11, 0, 0));
  EXPECT_EQ(unit.MaxHealth(), 0);
  // Dividing 0 by 0 would give NaN, which fails every comparison, so a zero maximum needs an
  // answer of its own.
  EXPECT_EQ(unit.HealthPercentage(), 0);
  unit.Reset();
  EXPECT_FALSE(std::isnan(unit.HealthPercentage()));
  EXPECT_EQ(unit.HealthPercentage(), 0);
  unit.SetCurrentHealth(5);
  // 5 divided by a maximum of 0 would be infinite; the answer has to stay within 100.
  EXPECT_EQ(unit.HealthPercentage(), 100);
}

TEST_F(myUnitTest, BodyQueries) {
  myUnit unit(10, 20, 4, 6, 16, 9, 2);
  // The body starts at an offset from the position: x is 10 + 4 + 16 / 2 = 22 and y is 20 + 6 + 9
  // / 2 = 30.5. The bottom edge is 20 + 6 + 9 = 35, and distances are measured between centres.
  EXPECT_EQ(unit.GetCenterPoint(), myPoint(22, 30.5));
  EXPECT_EQ(unit.Radius(), 6);
  EXPECT_EQ(unit.Down(), 35);
  EXPECT_EQ(unit.toString(), -1);
  EXPECT_EQ(unit.UnitCode(), -1);
  EXPECT_EQ(unit.GetLayer(), 1);
  myUnit other(10, 60, 4, 6, 16, 9, 2);
  EXPECT_EQ(unit.LengtTo(other), 40);
  EXPECT_EQ(unit.LengtToP(myPoint(22, 20.5)), 10);
}

TEST_F(myUnitTest, EnemySides) {
  struct Case {
    int32_t own;
    int32_t other;
    bool alianced;
    bool enemy;
  };
  // The relation is not symmetric: 1 does not treat 666 as an enemy, but 666 does treat 1 as one.
  // Side -1 is neutral both ways, and the alliance flag makes peace between 2 and 3 without
  // changing how they stand to 1.
  for (const Case& c :
       {Case{1, 2, false, true}, Case{2, 1, false, true}, Case{2, 3, false, true},
        Case{2, 3, true, false}, Case{1, 3, true, true}, Case{3, 1, true, true},
        Case{1, 666, false, false}, Case{666, 1, false, true}, Case{1, 1, false, false},
        Case{1, -1, false, false}, Case{-1, 1, false, false}, Case{10, 1, false, true}}) {
    myUnit::AllEnemyAlianced = c.alianced;
    myUnit unit(0, 0, 0, 0, 1, 1, c.own);
    EXPECT_EQ(unit.isEnemyCMD(c.other), c.enemy)
        << c.own << " against " << c.other << (c.alianced ? " allied" : "");
  }
  myUnit::AllEnemyAlianced = false;
  myUnit own(0, 0, 0, 0, 1, 1, 1);
  myUnit enemy(0, 0, 0, 0, 1, 1, 2);
  // Sides alone do not decide here: isEnemy also wants the other unit to be visible on the radar,
  // so 1 against 2 is false until that flag is set.
  EXPECT_FALSE(own.isEnemy(enemy));
  enemy.VisibleForRadar = true;
  EXPECT_TRUE(own.isEnemy(enemy));
}

TEST_F(myUnitTest, TeamsAreFriendsOnlyInANetworkGame) {
  myUnit::teams = {3};
  auto record = std::make_shared<MissionRecord>();
  record->set("GameType", int32_t{9});
  WARWorld::setOptionsMap(record);
  myUnit unit(0, 0, 0, 0, 1, 1, 2);
  EXPECT_FALSE(unit.isEnemyCMD(3));
  EXPECT_TRUE(unit.isEnemyCMD(4));
  // The record is shared and not copied, so changing the entry takes effect on the next question
  // without setting the map again.
  record->set("GameType", int32_t{99});
  EXPECT_TRUE(unit.isEnemyCMD(3));
  WARWorld::setOptionsMap(nullptr);
}

TEST_F(myUnitTest, OnScreenWhenTheBoxMeetsTheView) {
  myUnit::m_Left = 0;
  myUnit::m_Rigt = 100;
  myUnit::m_Top = 0;
  myUnit::m_Bottom = 100;
  struct Case {
    const char* name;
    int32_t x, y, width, height;
    bool onScreen;
  };
  // The test has to compare ranges and not corners: the box from -50 to 250 has neither its top
  // nor its bottom edge within 0 to 100 and is still on screen.
  for (const Case& c :
       {Case{"inside", 10, 10, 20, 20, true}, Case{"right of the view", 120, 10, 20, 20, false},
        Case{"above the view", 10, -40, 20, 20, false},
        Case{"over the left edge", -10, 10, 20, 20, true},
        Case{"taller than the view", 10, -50, 20, 300, true},
        Case{"larger than the view", -50, -50, 300, 300, true}}) {
    myUnit unit(c.x, c.y, 0, 0, c.width, c.height, 2);
    // A new scroll version makes a cached answer stale. Whoever changes the view bounds has to
    // raise it, or units go on answering for the old view.
    ++myUnit::scrollVersion;
    EXPECT_EQ(unit.OnScreen(), c.onScreen) << c.name;
  }
}

TEST_F(myUnitTest, OnScreenIsCachedUntilTheViewOrTheUnitMoves) {
  myUnit::m_Rigt = 100;
  myUnit::m_Bottom = 100;
  Walker unit(10, 10);
  EXPECT_TRUE(unit.OnScreen());
  EXPECT_EQ(unit.appearances, 1);

  unit.setX(500);  // not a step: the answer holds
  EXPECT_TRUE(unit.OnScreen());
  ++myUnit::scrollVersion;
  EXPECT_FALSE(unit.OnScreen());
  EXPECT_EQ(unit.hidings, 1);

  myPoint centre = unit.GetCenterPoint();
  // A real step drops the cached answer without a new scroll version: x goes from 500 to 50, back
  // into the view. The centre is passed by reference and has to follow the move.
  unit.MoveUnit(-450, 0, centre);
  EXPECT_TRUE(unit.OnScreen());
  EXPECT_EQ(unit.appearances, 2);
  EXPECT_EQ(centre, unit.GetCenterPoint());
}

TEST_F(myUnitTest, ResetStaticsRestoresTheStartValues) {
  myUnit::ItemIndexCounter = 500;
  myUnit::PlayOnline = true;
  myUnit::teams = {2, 3};
  myUnit::AllEnemyAlianced = true;
  myUnit::m_Left = myUnit::m_Rigt = myUnit::m_Top = myUnit::m_Bottom = 7;
  myUnit::scrollVersion = 9;
  myUnit::ResetStatics();
  // Back to 1, unlike ClearCountersForNewGame, which starts the count at 100.
  EXPECT_EQ(myUnit::ItemIndexCounter, 1);
  EXPECT_FALSE(myUnit::PlayOnline);
  EXPECT_FALSE(myUnit::IsTeams());
  EXPECT_FALSE(myUnit::AllEnemyAlianced);
  EXPECT_EQ(myUnit::m_Left + myUnit::m_Rigt + myUnit::m_Top + myUnit::m_Bottom, 0);
  EXPECT_EQ(myUnit::scrollVersion, 0);
}

TEST_F(myUnitTest, OnCreateRunsOnceInALife) {
  auto stage = std::make_shared<platform::Stage>(100, 100);
  auto unit = std::make_shared<Walker>();
  EXPECT_EQ(unit->creations, 0);
  stage->addChild(unit);
  stage->removeChild(unit.get());
  // The hook runs on first reaching the stage, not in the constructor, and neither leaving the
  // stage nor a reset arms it again.
  unit->Reset();
  stage->addChild(unit);
  EXPECT_EQ(unit->creations, 1);
}

TEST_F(myUnitTest, ReadyGrantsTechnologyUnlessPrevented) {
  // The technology goes into the ledger of the object's world.
  const auto world = std::make_shared<WARWorld>(0, 0, nullptr);
  myUnit castle(0, 0, 0, 0, 1, 1, 1);
  castle.TechLevel = 4;
  castle.preventTechLevel = true;
  castle.setM_ready(true);
  EXPECT_TRUE(castle.m_ready());
  // Checked before the second building becomes ready, because both belong to side 1 and would
  // write to the same entry.
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PTech), 0);

  myUnit farm(0, 0, 0, 0, 1, 1, 1);
  farm.TechLevel = 4;
  farm.setM_ready(true);
  // The level is tested as a bit of the stored amount, which is turned into an integer first
  // because a mask needs one.
  EXPECT_EQ(saturatingInt(InformPanel::GetResource(1, InformPanel::PTech)) & 4, 4);
  InformPanel::EndGame();
}

TEST_F(myUnitTest, DeadOutsideALayerOnlyLeavesTheCell) {
  FakeGrid grid(4, 4);
  UnitGrid::setLand(&grid);
  Walker unit;
  unit.needTile = true;
  unit.SetCurrentTile(unit.GetCenterPoint());
  // With no layer as parent there is nothing to be taken out of, but the cell must still be left,
  // or it would go on listing a dead unit.
  unit.setDead(true);
  EXPECT_TRUE(unit.Dead());
  EXPECT_EQ(unit.currentTile(), nullptr);
  EXPECT_TRUE(grid.cell(0, 0).units.empty());
  unit.setDead(false);
  EXPECT_FALSE(unit.Dead());
}

// --- In a world ---

TEST_F(myUnitWorldTest, EnteringTheWorldQueuesCreateAndPlaysTheReadySound) {
  std::vector<int32_t> played;
  myUnit::soundPlayer = [&](int32_t id) { played.push_back(id); };
  UnitGrid::setLand(&grid);

  auto own = std::make_shared<Walker>(40, 40, 1);
  own->sReady = 12;
  own->needTile = true;
  world->AddObject(own);
  EXPECT_EQ(played, std::vector<int32_t>{12});
  EXPECT_EQ(own->currentTile(), &grid.cell(1, 1));
  const auto create = own->orderList.GetOrder(0);
  ASSERT_TRUE(create);
  EXPECT_EQ(create->_type, Order::CREATE);
  // CREATE carries the position (40, 40), while the cell is found from the centre (45, 45).
  EXPECT_EQ(create->_point, myPoint(40, 40));

  auto restored = std::make_shared<Walker>(40, 40, 1);
  restored->sReady = 12;
  // A unit restored from a saved state enters silently, and so does one of side 2, so the list of
  // sounds still has one entry at the end.
  restored->restoreFlag = true;
  world->AddObject(restored);
  auto enemy = std::make_shared<Walker>(40, 40, 2);
  enemy->sReady = 13;
  world->AddObject(enemy);
  EXPECT_EQ(played, std::vector<int32_t>{12});
}

TEST_F(myUnitWorldTest, DeathInsideTheOwnTickWaitsForTheTickToEnd) {
  auto dying = place(0, 0);
  auto behind = place(0, 50);
  dying->addChild(std::make_shared<platform::Sprite>());
  myLayer* layer = world->layerOf(WARWorld::LAYER1);
  ASSERT_EQ(layer->unitAt(0), dying.get());

  bool keptDuringTick = false;
  dying->script = [&](Order& order) -> std::optional<bool> {
    if (order._type != Order::DEAD) return std::nullopt;
    dying->setDead(true);
    // Read from inside the handler: the unit has to keep its parent and children until its own
    // orders have been walked through, even though it is already marked dead.
    keptDuringTick = dying->parent() == layer && dying->numChildren() == 1;
    return true;
  };
  dying->AddOrder(dying.get(), Order::DEAD);
  // Goes through the layer and not through tick, since the removal and its effect on the units
  // behind belong to the layer's walk.
  layer->DoOrders();

  EXPECT_TRUE(keptDuringTick);
  EXPECT_EQ(dying->parent(), nullptr);
  EXPECT_EQ(dying->numChildren(), 0);
  // The one behind closed the gap and was passed over in this walk.
  EXPECT_EQ(behind->EventTime, 0);
  EXPECT_EQ(layer->unitAt(0), behind.get());
}

TEST_F(myUnitWorldTest, DeathCallsOwnUnitsAroundForHelp) {
  auto dying = place(0, 0);
  auto friendNear = place(100, 0);
  auto busyFriend = place(0, 100);
  auto friendFar = place(400, 0);
  auto enemyNear = place(50, 0, 3);
  // Makes the five alike, so that side, distance and current orders alone tell them apart.
  // Clearing the queues removes the CREATE orders, and the technology is held back so that
  // becoming ready changes nothing else.
  for (auto& unit : {dying, friendNear, busyFriend, friendFar, enemyNear}) {
    unit->VisibleForRadar = true;
    unit->preventTechLevel = true;
    unit->setM_ready(true);
    unit->RemoveAllOrders();
  }
  busyFriend->AddOrder(nullptr, Order::FINDANDATTACK);

  // The call for help goes out as the order is queued, before any tick. The free friend 100 pixels
  // away answers; the one at 400 is too far, the busy one keeps its own attack, and the enemy at
  // 50 is ignored.
  dying->AddOrder(dying.get(), Order::DEAD);
  EXPECT_TRUE(friendNear->OrderExist(Order::FINDANDATTACKMIN));
  EXPECT_EQ(findOrder(*friendNear, Order::FINDANDATTACKMIN)->_atom.get(), dying.get());
  EXPECT_FALSE(busyFriend->OrderExist(Order::FINDANDATTACKMIN));
  EXPECT_FALSE(friendFar->OrderExist(Order::FINDANDATTACKMIN));
  EXPECT_FALSE(enemyNear->OrderExist(Order::FINDANDATTACKMIN));

  // A second death order calls nobody.
  friendNear->RemoveAllOrders();
  dying->AddOrder(dying.get(), Order::DEAD);
  EXPECT_FALSE(friendNear->OrderExist(Order::FINDANDATTACKMIN));
}

TEST_F(myUnitWorldTest, PlacesAnotherObjectBesideItself) {
  auto shooter = place(100, 200);
  auto arrow = std::make_shared<Walker>(0, 0);
  // The offsets count from the shooter's position and not from its centre: 100 + 5 and 200 - 10.
  // The placed object also gets the shooter as its owner.
  EXPECT_EQ(shooter->AddObjectToScene(arrow, 5, -10), arrow);
  EXPECT_EQ(arrow->x(), 105);
  EXPECT_EQ(arrow->y(), 190);
  EXPECT_EQ(arrow->ownerUnit.get(), shooter.get());
  EXPECT_EQ(arrow->parent(), world->layerOf(WARWorld::LAYER1));
  EXPECT_TRUE(arrow->OrderExist(Order::CREATE));

  platform::Log::startCapture();
  EXPECT_EQ(shooter->AddObjectToScene(nullptr, 0, 0), nullptr);
  EXPECT_NE(platform::Log::stopCapture().find("no object"), std::string::npos);
}

TEST_F(myUnitTest, WithoutAWorldAnObjectIsNotPlaced) {
  Walker shooter(100, 200);
  auto arrow = std::make_shared<Walker>(3, 4);
  // The object comes back even though it was not placed, so the return value does not tell
  // success; its position and parent stay as they were.
  EXPECT_EQ(shooter.AddObjectToScene(arrow, 5, 5), arrow);
  EXPECT_EQ(arrow->x(), 3);
  EXPECT_EQ(arrow->parent(), nullptr);
}

TEST_F(myUnitWorldTest, MovingDownPastANeighbourReSortsTheLayer) {
  auto walker = place(0, 0);
  auto standing = place(40, 20);
  myLayer* layer = world->layerOf(WARWorld::LAYER1);
  ASSERT_EQ(layer->unitAt(0), walker.get());

  myPoint centre = walker->GetCenterPoint();
  walker->MoveUnit(0, 2, centre);
  walker->MoveUnit(0, 2, centre);
  EXPECT_EQ(layer->unitAt(0), walker.get());  // 4 pixels down, still above the neighbour
  // Re-sorted every 4 pixels; the bottom edge passes the neighbour's at 24 pixels down.
  for (int i = 0; i < 10; ++i) walker->MoveUnit(0, 2, centre);
  // The bottom edges start at 10 and 30. After 20 pixels they are level, which does not yet change
  // the order; the re-sort at 24 sees 34 against 30 and swaps the two.
  EXPECT_EQ(layer->unitAt(0), standing.get());
  EXPECT_EQ(layer->unitAt(1), walker.get());
}

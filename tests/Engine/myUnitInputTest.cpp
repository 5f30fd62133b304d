/*
 * Checks what a myUnit does with input from outside: touches, selection, damage, saved XML and
 * orders in a network game. The fixture builds a world for a chosen game type, place() puts ready
 * units with empty order lists into it, and the tests then read the unit's order slots, its life
 * bar, the recorded taps or the orders that reached the socket. Units share static state such as
 * oldSelectedUnit and the tap hooks, and many rules depend on what is already in the order list,
 * so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/MissionRecord.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Engine/myLife2.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "framework/CustomSocket.h"
#include "framework/SocketCommandSink.h"
#include "platform/Juggler.h"
#include "platform/Quad.h"
#include "platform/Stage.h"
#include "platform/TouchEvent.h"
#include "support/FreshStatics.h"

namespace {

// A map object of 10 x 10 pixels with the kind switches the damage and help rules ask.
class Fighter : public myUnit {
 public:
  Fighter(int32_t x, int32_t y, int32_t side, Health health = Health(Armor::SOLDIERLIGHT, 100))
      : myUnit(x, y, 0, 0, 10, 10, side, {}, health) {
    VisibleForRadar = true;
    preventTechLevel = true;
  }

  int32_t toString() const override { return code; }
  int32_t GetLayer() const override { return layer; }
  bool isBuilding() const override { return building; }
  bool isWarUnit() const override { return !building; }
  bool isSoldier() const override { return soldier; }
  bool isVehicle() const override { return vehicle; }
  std::string SaveAdditionalData() override { return extra; }

  // Comes back as typ in the saved element and as unitType in an order that was sent.
  int32_t code = 77;
  int32_t layer = 1;
  bool building = false;
  bool soldier = true;
  bool vehicle = false;
  // Goes into the saved opening tag as it stands, after the other attributes, so it has to start
  // with a space.
  std::string extra;
};

// Lists the codes in slot order and skips empty slots, so a gap in the list does not show in the
// result.
std::vector<int32_t> codes(const myUnit& unit) {
  std::vector<int32_t> out;
  for (int i = 0; i < OrderList::SlotCount; ++i) {
    if (auto order = unit.orderList.GetOrder(i)) out.push_back(order->_type);
  }
  return out;
}

// Returns a copy of the first match, so it shows the order as it was at the time of the call.
std::optional<Order> findOrder(const myUnit& unit, int32_t code) {
  for (int i = 0; i < OrderList::SlotCount; ++i) {
    auto order = unit.orderList.GetOrder(i);
    if (order && order->_type == code) return order;
  }
  return std::nullopt;
}

// A world on a stage with its own clock; taps that reach the world are recorded.
class myUnitInputTest : public FreshStatics {
 protected:
  void TearDown() override {
    // A test may never have made a world, or may have disposed of it and reset the pointer itself.
    if (world) world->Dispose();
  }

  void makeWorld(int32_t gameType = myGameType::GAME_SIMPLEAI_IDC2) {
    auto record = std::make_shared<MissionRecord>();
    record->set("GameType", gameType);
    // The game type has to be in the options before the world is made; it decides, for example,
    // whether myUnit::PlayOnline is set.
    WARWorld::setOptionsMap(record);
    stage = std::make_shared<platform::Stage>(1280, 720);
    world = std::make_shared<WARWorld>(0, 0, nullptr, false, juggler);
    // Orders leave through the socket, as in the game, so that a test can read what it got.
    world->setCommandSink(&SocketCommandSink::shared());
    stage->addChild(world);
    // The hooks are static but capture the fixture, so they must not be called after the test has
    // ended. They only record: a tap selects nothing here.
    myUnit::worldMouseClick = [this](myUnit* unit) { taps.push_back(unit); };
    myUnit::worldMouseDoubleClick = [this](myUnit* unit) { doubleTaps.push_back(unit); };
  }

  // A ready object in the world with no orders queued.
  std::shared_ptr<Fighter> place(int32_t x, int32_t y, int32_t side = 1, bool ring = true,
                                 std::function<void(Fighter&)> setup = nullptr) {
    auto unit = std::make_shared<Fighter>(x, y, side);
    unit->needCircle = ring;
    // Runs before the world takes the unit in, so that the switches already hold when it is added
    // and made ready.
    if (setup) setup(*unit);
    world->AddObject(unit);
    unit->setM_ready(true);
    // Adding a unit and making it ready can queue orders, which would take slots the tests count
    // on.
    unit->RemoveAllOrders();
    return unit;
  }

  const std::vector<CustomSocket::SentOrder>& sent() const {
    return CustomSocket::getInstance().sentOrders();
  }

  // Declared before the world, so it is destroyed after it; the world is handed this clock when it
  // is made.
  platform::Juggler juggler;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<WARWorld> world;
  // Used only to compare which unit was tapped.
  std::vector<myUnit*> taps;
  std::vector<myUnit*> doubleTaps;
};

platform::TouchEvent touchAt(myUnit& target, platform::TouchPhase phase, double x, double y) {
  platform::Touch touch(1);
  // The unit itself is the target, so that onTouch takes the touch as its own. The position is
  // given in stage coordinates.
  touch.setTarget(&target);
  touch.setPhase(phase);
  touch.setPosition(x, y);
  return platform::TouchEvent({touch});
}

}  // namespace

// --- Taps ---

TEST_F(myUnitInputTest, SecondTapWithin45OwnTicksIsADoubleTap) {
  makeWorld();
  auto other = place(200, 0);
  struct Case {
    int32_t gap;
    myUnit* lastTapped;
    bool doubleTap;
  };
  // The window is open for a gap of up to 44 ticks. A unit tapped last closes it for the others,
  // as in the last case, while null or the unit itself leaves it open.
  for (const Case& c : {Case{44, nullptr, true}, Case{45, nullptr, false}, Case{0, nullptr, true},
                        Case{44, nullptr, true}, Case{10, other.get(), false}}) {
    auto unit = place(0, 0);
    const bool self = c.doubleTap && c.gap == 0;
    myUnit::oldSelectedUnit = c.lastTapped;
    taps.clear();
    doubleTaps.clear();
    // Far enough from the tap time a new unit starts with that the first tap counts as a single
    // one.
    unit->EventTime = 500;
    unit->eMOUSE_CLICK();
    if (self) myUnit::oldSelectedUnit = unit.get();
    unit->EventTime += c.gap;
    unit->eMOUSE_CLICK();
    EXPECT_EQ(doubleTaps.size(), c.doubleTap ? 1u : 0u) << "gap " << c.gap;
    // A double tap reports only its first half as a tap; two separate taps report both.
    EXPECT_EQ(taps.size(), c.doubleTap ? 1u : 2u) << "gap " << c.gap;
    EXPECT_EQ(unit->oldMouseEventTime, unit->EventTime);
  }
}

TEST_F(myUnitInputTest, TapOnAnOwnUnitEndsTheDoubleTapWindowOfOthers) {
  makeWorld();
  auto a = place(0, 0);
  auto b = place(50, 0);
  auto selected = place(100, 0);
  b->EventTime = 10;
  b->eMOUSE_CLICK();
  selected->oldMouseEventTime = 5;

  // The world tells the selected units that the player tapped A.
  selected->ClickOn(a.get());
  // -100 lies more than 45 ticks before even tick 0, so the next tap cannot complete a double tap.
  EXPECT_EQ(selected->oldMouseEventTime, -100);
  EXPECT_EQ(myUnit::oldSelectedUnit.get(), a.get());
  // Only 10 ticks have passed since the first tap on B, but A was tapped last, so this is a single
  // tap again.
  b->EventTime = 20;
  b->eMOUSE_CLICK();
  EXPECT_TRUE(doubleTaps.empty());
  EXPECT_EQ(taps, (std::vector<myUnit*>{b.get(), b.get()}));

  // Tapping the same unit again keeps the window.
  selected->oldMouseEventTime = 7;
  // A is already the unit tapped last, as the tap on B did not change that, so the time is left
  // alone.
  selected->ClickOn(a.get());
  EXPECT_EQ(selected->oldMouseEventTime, 7);
}

TEST_F(myUnitInputTest, PressAndReleaseMakeATapUnlessDraggedAway) {
  makeWorld();
  auto unit = place(100, 100);
  // A unit without a picture has no area; the quad gives it the bounds from which the drag
  // distance is measured.
  unit->addChild(std::make_shared<platform::Quad>(10, 10));
  const platform::Rectangle bounds = unit->getBounds(stage.get());
  const double cx = bounds.x + 5, cy = bounds.y + 5;

  auto hover = touchAt(*unit, platform::TouchPhase::Hover, cx, cy);
  unit->onTouch(hover);
  EXPECT_EQ(unit->state, myUnit::TouchState::Over);
  auto began = touchAt(*unit, platform::TouchPhase::Began, cx, cy);
  unit->onTouch(began);
  EXPECT_EQ(unit->state, myUnit::TouchState::Down);
  // Up to 20 pixels outside the bounds the press is kept, so a finger may slip a little. The move
  // to 21 pixels further down gives it up.
  auto near = touchAt(*unit, platform::TouchPhase::Moved, bounds.x + bounds.width + 20, cy);
  unit->onTouch(near);
  EXPECT_EQ(unit->state, myUnit::TouchState::Down);
  auto ended = touchAt(*unit, platform::TouchPhase::Ended, cx, cy);
  unit->onTouch(ended);
  EXPECT_EQ(unit->state, myUnit::TouchState::Up);
  EXPECT_EQ(taps, std::vector<myUnit*>{unit.get()});

  unit->onTouch(began);
  auto away = touchAt(*unit, platform::TouchPhase::Moved, cx, bounds.y + bounds.height + 21);
  unit->onTouch(away);
  EXPECT_EQ(unit->state, myUnit::TouchState::Up);
  unit->onTouch(ended);
  // The unit's clock has not moved, so a release that counted could also come out as a double tap;
  // that is why both lists are checked.
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_TRUE(doubleTaps.empty());
}

// --- Selection ---

TEST_F(myUnitInputTest, SelectingAReadyOwnUnitShowsItsBarAndBounces) {
  makeWorld();
  auto own = place(0, 0);
  own->Select(-1);
  EXPECT_TRUE(own->IsSelect);
  ASSERT_NE(own->circle->Life(), nullptr);
  EXPECT_TRUE(own->circle->Life()->visible());
  // The bounce starts at 0.9 and runs on the juggler, reaching full size after half a second.
  EXPECT_DOUBLE_EQ(own->scaleX(), 0.9);
  juggler.advanceTime(0.25);
  EXPECT_GT(own->scaleX(), 0.9);
  juggler.advanceTime(0.25);
  EXPECT_DOUBLE_EQ(own->scaleX(), 1);
  EXPECT_DOUBLE_EQ(own->scaleY(), 1);

  own->Deselect();
  EXPECT_FALSE(own->IsSelect);
  // The bar is only hidden and stays in the circle for the next selection.
  EXPECT_FALSE(own->circle->Life()->visible());

  auto enemy = place(50, 0, 2);
  enemy->Select(-1);
  EXPECT_DOUBLE_EQ(enemy->scaleX(), 1);
  auto unfinished = place(100, 0, 1, true, [](Fighter& f) { f.building = true; });
  // place() has made the building ready, so this is taken back. An unfinished building gets
  // neither a bar nor a bounce.
  unfinished->setM_ready(false);
  unfinished->Select(-1);
  EXPECT_EQ(unfinished->circle->Life(), nullptr);
  EXPECT_DOUBLE_EQ(unfinished->scaleX(), 1);
}

// --- Damage ---

TEST_F(myUnitInputTest, DamageGoesThroughTheArmourClass) {
  // Damage falls off in a straight line: at 50 pixels half of the 50 is left, so 75 per cent of
  // the health remains. DamageDistance answers false as long as the unit survives.
  struct Case {
    int32_t armor;
    double distance;
    double percentage;
  };
  // The knight's row: 50, 20, 20, 30 and 0 per cent of 100 against the classes 11, 12, 31, 21,
  // 41, falling to nothing at 100 pixels.
  for (const Case& c :
       {Case{Armor::SOLDIERLIGHT, 0, 50}, Case{Armor::SOLDIERHIGHT, 0, 80},
        Case{Armor::BUILDING, 0, 80}, Case{Armor::SHIPS, 0, 70}, Case{Armor::FLY, 0, 100},
        Case{Armor::SOLDIERLIGHT, 50, 75}, Case{Armor::SOLDIERLIGHT, 101, 100}}) {
    Fighter unit(0, 0, 2, Health(c.armor, 100));
    EXPECT_FALSE(unit.DamageDistance(MemoryManager::cKnight, c.distance));
    EXPECT_DOUBLE_EQ(unit.HealthPercentage(), c.percentage)
        << "class " << c.armor << " at " << c.distance;
    EXPECT_FALSE(unit.OrderExist(Order::DEAD));
  }
}

TEST_F(myUnitInputTest, BelowOnePerCentTheUnitDiesOnce) {
  makeWorld();
  // The warrior deals 10 to the heavy class.
  auto unit = place(0, 0, 2, false);
  // 20 of 1000 is 2 per cent. The first hit leaves exactly 1 per cent, which is still alive, and
  // the second takes the rest.
  unit->myHealth = Health(Armor::SOLDIERHIGHT, 1000, 20);
  auto friendNear = place(100, 0, 2, false);
  unit->AddOrder(nullptr, Order::MOVE, myPoint(500, 0));
  unit->AddOrder(nullptr, Order::FINDANDATTACK);
  unit->AddOrder(nullptr, Order::STATE);

  EXPECT_FALSE(unit->DamageDistance(MemoryManager::cWarrior, 0));
  EXPECT_DOUBLE_EQ(unit->HealthPercentage(), 1);
  EXPECT_FALSE(unit->OrderExist(Order::DEAD));

  EXPECT_TRUE(unit->DamageDistance(MemoryManager::cWarrior, 0));
  // Dying takes the move and the search for targets off the list but leaves STATE. The call for
  // help reaches the dying unit as well.
  EXPECT_EQ(codes(*unit),
            (std::vector<int32_t>{Order::DEAD, Order::FINDANDATTACKMIN, Order::STATE}));
  EXPECT_TRUE(friendNear->OrderExist(Order::FINDANDATTACKMIN));

  // Cleared so that a second call would show. A hit on a dying unit still answers true, but DEAD
  // is already in the list, so nothing is added and nobody is called.
  friendNear->RemoveAllOrders();
  EXPECT_TRUE(unit->DamageDistance(MemoryManager::cWarrior, 0));
  EXPECT_EQ(codes(*unit),
            (std::vector<int32_t>{Order::DEAD, Order::FINDANDATTACKMIN, Order::STATE}));
  EXPECT_FALSE(friendNear->OrderExist(Order::FINDANDATTACKMIN));
}

TEST_F(myUnitInputTest, ADeathTheListCannotHoldCallsNobodyAndSendsNothing) {
  makeWorld(myGameType::GAME_MULTIPLEER);
  auto unit = place(0, 0, 2, false, [](Fighter& f) { f.serverNeeded = true; });
  auto friendNear = place(100, 0, 2, false);
  unit->myHealth = Health(Armor::SOLDIERLIGHT, 100, 10);
  // Seven orders fill the list, and none of them is one that dying removes, so DEAD finds no slot.
  for (int32_t code : {Order::CREATE, Order::DONE, Order::STATE, Order::TIMER, Order::HELP,
                       Order::BUILD, Order::REMOVE}) {
    unit->AddOrder(nullptr, code);
  }
  // Drops whatever the orders above have sent, so that only the death is counted.
  CustomSocket::getInstance().clearSentOrders();

  // The answer is true because the health is gone, even though the death could not be queued.
  // Nothing may be announced then, or the server would know of a death this unit never carries
  // out.
  EXPECT_TRUE(unit->DamageDistance(MemoryManager::cKnight, 0));
  EXPECT_FALSE(unit->OrderExist(Order::DEAD));
  EXPECT_FALSE(friendNear->OrderExist(Order::FINDANDATTACKMIN));
  EXPECT_TRUE(sent().empty());

  // With a slot free the next fatal hit dies properly.
  unit->OrderRemove(Order::TIMER);
  // The unit has no health left, but without DEAD in its list it does not count as dying yet, so
  // this hit goes through the whole death.
  EXPECT_TRUE(unit->DamageDistance(MemoryManager::cKnight, 0));
  EXPECT_TRUE(unit->OrderExist(Order::DEAD));
  EXPECT_TRUE(friendNear->OrderExist(Order::FINDANDATTACKMIN));
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].order._type, Order::DEAD);
}

TEST_F(myUnitInputTest, WatchedAndReplayedBuildingsWaitForTheRecordedDeath) {
  for (int32_t type : {myGameType::GAME_MULTIPLEERVIEW, myGameType::GAME_REPLAY}) {
    makeWorld(type);
    auto building = place(0, 0, 2, true, [](Fighter& f) {
      f.building = true;
      f.layer = 2;
    });
    // A knight takes 20 from a building, so in other games this hit would be fatal. Here it
    // answers false and leaves no order and no bar behind.
    building->myHealth = Health(Armor::BUILDING, 100, 5);
    EXPECT_FALSE(building->DamageDistance(MemoryManager::cKnight, 0));
    EXPECT_TRUE(codes(*building).empty()) << "game type " << type;
    EXPECT_EQ(building->circle->Life(), nullptr);

    // A soldier still dies in these games.
    auto soldier = place(100, 0, 2, false);
    soldier->myHealth = Health(Armor::SOLDIERLIGHT, 100, 5);
    EXPECT_TRUE(soldier->DamageDistance(MemoryManager::cKnight, 0));
    EXPECT_TRUE(soldier->OrderExist(Order::DEAD));
    // The next pass makes a new world. Resetting the pointer also keeps TearDown from disposing of
    // the last one twice.
    world->Dispose();
    world.reset();
  }
}

TEST_F(myUnitInputTest, FirstHitCallsIdleSoldiersAndMachinesAround) {
  makeWorld();
  auto hit = place(0, 0);
  auto soldier = place(100, 0);
  auto machine = place(0, 100, 1, true, [](Fighter& f) {
    f.soldier = false;
    f.vehicle = true;
  });
  // The ship and the busy unit stand nearer than the two that are called, so it is their kind and
  // their queued order that rule them out, not the distance.
  auto ship = place(50, 50, 1, true, [](Fighter& f) { f.soldier = false; });
  auto busy = place(60, 0);
  busy->AddOrder(nullptr, Order::STATE);
  auto far = place(400, 0);
  auto enemy = place(30, 0, 2);

  EXPECT_FALSE(hit->DamageDistance(MemoryManager::cWarrior, 0));
  for (const auto& [unit, called] :
       {std::pair{hit, true}, std::pair{soldier, true}, std::pair{machine, true},
        std::pair{ship, false}, std::pair{busy, false}, std::pair{far, false},
        std::pair{enemy, false}}) {
    EXPECT_EQ(unit->OrderExist(Order::FINDANDATTACKMIN), called) << unit->x() << "," << unit->y();
  }
  // The order names no target, so each unit called has to look for one itself.
  EXPECT_EQ(findOrder(*soldier, Order::FINDANDATTACKMIN)->_atom.get(), nullptr);
  ASSERT_NE(hit->circle->Life(), nullptr);
  EXPECT_TRUE(hit->circle->Life()->visible());
  EXPECT_TRUE(hit->OrderExist(Order::TIMER_HIDELIFE));

  // Further hits only refresh the bar until it is hidden again.
  soldier->RemoveAllOrders();
  EXPECT_FALSE(hit->DamageDistance(MemoryManager::cWarrior, 0));
  EXPECT_FALSE(soldier->OrderExist(Order::FINDANDATTACKMIN));

  // Leaves the timer as the only order, so that the single DoOrders below deals with nothing else.
  hit->RemoveAllOrders();
  hit->AddOrder(nullptr, Order::TIMER_HIDELIFE);
  hit->EventTime = 149;
  hit->DoOrders();
  EXPECT_FALSE(hit->OrderExist(Order::TIMER_HIDELIFE));
  EXPECT_FALSE(hit->circle->Life()->visible());
}

TEST_F(myUnitInputTest, TheBarTimerLeavesASelectedUnitsBarShown) {
  makeWorld();
  auto unit = place(0, 0);
  unit->Select(-1);
  unit->AddOrder(nullptr, Order::TIMER_HIDELIFE);
  unit->EventTime = 149;
  unit->DoOrders();
  // The timer is used up all the same; only the hiding is skipped while the unit is selected.
  EXPECT_FALSE(unit->OrderExist(Order::TIMER_HIDELIFE));
  EXPECT_TRUE(unit->circle->Life()->visible());
}

// --- Save element ---

TEST_F(myUnitInputTest, SaveElementText) {
  makeWorld();
  auto target = place(300, 300, 2, false);
  target->setItemIndex(124);
  // Not added to the world, so the list holds just the orders given here and their slots are
  // known.
  auto unit = std::make_shared<Fighter>(0, 0, 2);
  unit->setPosition(10.7, -3.2);
  unit->setItemIndex(123);
  unit->SetCurrentHealth(87.5);
  unit->EventTime = 42;
  unit->ID = "g1";
  unit->AddOrder(target.get(), Order::FIRE, myPoint(1.5, 2));
  unit->AddOrder(nullptr, Order::MOVE, myPoint(300, 400));
  unit->AddOrder(unit.get(), Order::STATE);
  // x and y are cut towards zero, so -3.2 becomes -3, while px and py keep the fraction. In an
  // order, s is the slot and a the index of the target; a missing target or point leaves its
  // attributes out.
  EXPECT_EQ(unit->GetXMLState(),
            "<i typ='77' x='10' y='-3' idc='2' ind='123' lf='87.5' Dead='0' EventTime='42' "
            "guid='g1' px='10.7' py='-3.2'><o t='3' s='0' a='124' x='1.5' y='2'/><o t='2' "
            "s='1' x='300' y='400'/><o t='-103' s='2' a='123'/></i>");

  auto plain = std::make_shared<Fighter>(5, 6, 1);
  plain->setItemIndex(9);
  plain->SetCurrentHealth(100000);
  plain->extra = " warStatus='1'";
  plain->setDead(true);
  // An empty ID leaves guid out, and large health is written in full digits, not with an exponent.
  EXPECT_EQ(plain->GetXMLState(),
            "<i typ='77' x='5' y='6' idc='1' ind='9' lf='100000' Dead='1' EventTime='0' "
            "px='5' py='6' warStatus='1'></i>");
}

TEST_F(myUnitInputTest, ReadingBackKeepsTheIndexAndFiveSavedOrders) {
  makeWorld();
  auto target = place(300, 300, 2, false);
  target->setItemIndex(500);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<i typ='77' ind='321'><o t='2' x='10.5' y='20'/><o t='3' a='500'/><o t='3' a='999'/>"
      "<o t='-2' x='1' y='2'/><o t='nope'/><o t='5' a='500' x='3' y='4'/><o t='21'/>"
      "<o t='22'/></i>"));
  auto unit = std::make_shared<Fighter>(0, 0, 1);
  // A restored unit reads its targets from its own world.
  world->Adopt(unit);
  // These two are queued before the saved orders are read and take two of the seven slots, which
  // leaves five.
  unit->AddOrder(nullptr, Order::CREATE);
  unit->AddOrder(nullptr, Order::RESTORE);
  unit->RestoreAdditionalData(document.child("i"));

  EXPECT_EQ(unit->ItemIndex(), 321);
  // The second FIRE replaces the first, the bad code is skipped, REDEPLOY and MOVE2 find the
  // list full.
  EXPECT_EQ(codes(*unit),
            (std::vector<int32_t>{Order::CREATE, Order::RESTORE, Order::MOVE, Order::FIRE,
                                  Order::FIREMOVE, Order::MOVEAROUND, Order::REDEPLOY}));
  EXPECT_EQ(findOrder(*unit, Order::MOVE)->_point, myPoint(10.5, 20));
  // No object has the index 999, so the target is empty. The first FIRE aimed at 500, so this also
  // proves that the later one took its place.
  EXPECT_EQ(findOrder(*unit, Order::FIRE)->_atom.get(), nullptr);
  EXPECT_FALSE(findOrder(*unit, Order::FIRE)->_point);
  const auto step = findOrder(*unit, Order::MOVEAROUND);
  EXPECT_EQ(step->_atom.get(), target.get());
  EXPECT_EQ(step->_point, myPoint(3, 4));
}

TEST_F(myUnitInputTest, SavedElementReadsBackIntoTheSameOrders) {
  makeWorld();
  auto unit = std::make_shared<Fighter>(0, 0, 1);
  // Neither value has an exact binary form and the second is tiny, so they come back equal only if
  // enough digits are written.
  unit->AddOrder(nullptr, Order::MOVE, myPoint(0.1, 1e-7));
  unit->AddOrder(nullptr, Order::FINDANDATTACK);
  pugi::xml_document document;
  // load_string copies the text, so the temporary string may go once the line is done.
  ASSERT_TRUE(document.load_string(unit->GetXMLState()->c_str()));
  auto copy = std::make_shared<Fighter>(0, 0, 1);
  copy->RestoreAdditionalData(document.child("i"));
  EXPECT_EQ(copy->ItemIndex(), unit->ItemIndex());
  EXPECT_EQ(codes(*copy), codes(*unit));
  EXPECT_EQ(findOrder(*copy, Order::MOVE)->_point, myPoint(0.1, 1e-7));
}

// --- Network send ---

TEST_F(myUnitInputTest, PositiveOrdersOfNetworkObjectsGoToTheServerOnce) {
  makeWorld(myGameType::GAME_MULTIPLEER);
  ASSERT_TRUE(myUnit::PlayOnline);
  auto unit = place(0, 0, 1, false, [](Fighter& f) { f.serverNeeded = true; });
  auto target = place(50, 0, 2, false);
  auto shell = place(10, 10, 1, false);
  // Placing the units may have sent orders of its own.
  CustomSocket::getInstance().clearSentOrders();

  unit->AddOrderUser(target.get(), Order::FIRE, myPoint(55, 5));
  // An order that came from the server goes into the list but is not sent back to it.
  unit->AddServerOrder(nullptr, Order::MOVE, myPoint(1, 1));
  unit->AddOrder(nullptr, Order::FINDANDATTACKMIN);
  unit->InsertOrder(nullptr, Order::MOVEAROUND, myPoint(2, 2));
  unit->AddOrder(unit.get(), Order::DEAD);
  // DEAD is already in the list, so the repeat is not sent.
  unit->AddOrder(unit.get(), Order::DEAD);
  // The shell does not have serverNeeded set, so its orders stay local even in a network game.
  shell->AddOrder(nullptr, Order::MOVE, myPoint(3, 3));

  // Only FIRE and the first DEAD are left; the order found by the unit itself and the inserted one
  // are not sent.
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[0].order._type, Order::FIRE);
  EXPECT_EQ(sent()[0].order._atom.get(), target.get());
  EXPECT_EQ(sent()[0].unitIndex, unit->ItemIndex());
  EXPECT_EQ(sent()[0].side, 1);
  EXPECT_EQ(sent()[0].unitType, 77);
  EXPECT_EQ(sent()[1].order._type, Order::DEAD);

  // Sent also when the list is full.
  for (int32_t code : {Order::STATE, Order::TIMER, Order::HELP, Order::BUILD, Order::REMOVE}) {
    unit->AddOrder(nullptr, code);
  }
  // The list is full by now, so SELL gets no slot, yet it still goes out. DEAD is different: it is
  // sent only when the list could take it.
  unit->AddOrder(nullptr, Order::SELL);
  EXPECT_FALSE(unit->OrderExist(Order::SELL));
  ASSERT_EQ(sent().size(), 3u);
  EXPECT_EQ(sent()[2].order._type, Order::SELL);
}

TEST_F(myUnitInputTest, NothingIsSentOutsideANetworkGame) {
  makeWorld();
  // The switch on the unit is not enough; the game type must be a network one too.
  auto unit = place(0, 0, 1, false, [](Fighter& f) { f.serverNeeded = true; });
  unit->AddOrder(nullptr, Order::MOVE, myPoint(1, 1));
  unit->AddOrder(unit.get(), Order::DEAD);
  EXPECT_TRUE(sent().empty());
}

/*
 * Drives the world's input through taps, ground touches and key presses, then checks the
 * selection, queued orders, sounds and markers that result. Taps on an object or on the ground are
 * held until UpdateGame carries them out, so those tests run a frame before looking; keys, double
 * taps and direct selection calls take effect at once. The selection is the list CurObj, with a
 * flag and a health bar on each selected unit, and a test that just needs a starting selection may
 * write CurObj directly. Options and the sound player are statics, set by the fixture before a
 * test acts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/MissionRecord.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Engine/myLife2.h"
#include "Engine/myMultiTouchRect.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"
#include "platform/Juggler.h"
#include "platform/KeyCodes.h"
#include "platform/Stage.h"
#include "platform/TextInput.h"
#include "platform/TouchEvent.h"
#include "support/FreshStatics.h"

using platform::KeyCodes;
using platform::TouchPhase;

namespace {

// The flags place each code in its families, which SelectByMask goes by, and the low number tells
// kinds of one family apart. Archer and knight differ in that number alone, which the double-tap
// test relies on.
constexpr int32_t kArcher = UnitMask::Humans | UnitMask::SOLDIERS | 3;
constexpr int32_t kKnight = UnitMask::Humans | UnitMask::SOLDIERS | 4;
constexpr int32_t kBarracks = UnitMask::Humans | UnitMask::BUILDING | 2;
constexpr int32_t kCatapult = UnitMask::Humans | UnitMask::VEHICLE | 1;
// Trees get a side of their own, apart from the player's 1 and the enemy's 2.
constexpr int32_t kTreeSide = 10;

// A 10 x 10 map object with the kind switches the input rules ask.
class Piece : public myUnit {
 public:
  Piece(int32_t code, int32_t x, int32_t y, int32_t side)
      : myUnit(x, y, 0, 0, 10, 10, side), code(code) {
    VisibleForRadar = true;
    preventTechLevel = true;
    needCircle = true;
  }

  int32_t toString() const override { return code; }
  // Layer, isBuilding and isWarUnit all follow the building flag, so it has to be set before the
  // object enters the world. That is why place runs its setup ahead of AddObject.
  int32_t GetLayer() const override { return building ? 2 : 1; }
  bool isBuilding() const override { return building; }
  bool isWarUnit() const override { return !building; }
  bool isVehicle() const override { return vehicle; }
  // A tree lets only the two worker kinds at it.
  bool CanUserAttack(myUnit* selected) override {
    // Anything but a tree answers before selected is read, so the argument has to be a real unit
    // just when tree is set.
    if (!tree) return true;
    const int32_t kind = selected->toString();
    return kind == MemoryManager::cPeasant || kind == MemoryManager::cWorker;
  }

  int32_t code;
  bool building = false;
  bool vehicle = false;
  bool tree = false;
};

// Walks the slots from first to last, passes over empty ones and returns the first order with the
// wanted code. The result is optional, so tests assert it before they read _atom or _point.
std::optional<Order> findOrder(const myUnit& unit, int32_t code) {
  for (int i = 0; i < OrderList::SlotCount; ++i) {
    auto order = unit.orderList.GetOrder(i);
    if (order && order->_type == code) return order;
  }
  return std::nullopt;
}

// A unit with no circle, or a circle with no life bar, counts as not shown, so this can be asked
// of a unit in any state.
bool healthBarShown(const myUnit& unit) {
  return unit.circle && unit.circle->Life() && unit.circle->Life()->visible();
}

// Each touch is built with the same number 1, so that a Began, a Moved and an Ended made by
// separate calls belong to one gesture.
platform::TouchEvent touchAt(TouchPhase phase, double x, double y, bool shift = false) {
  platform::Touch touch(1);
  touch.setPhase(phase);
  touch.setPosition(x, y);
  return platform::TouchEvent({touch}, shift);
}

// A world on a stage with its own clock, markers of both colours, and the sounds recorded.
class WorldInputTest : public FreshStatics {
 protected:
  // The options go in before the world is constructed, so its game type is in force from the
  // start. The sound player is a static holding a pointer to this fixture and must not be called
  // once the fixture is gone.
  void SetUp() override {
    auto record = std::make_shared<MissionRecord>();
    record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
    WARWorld::setOptionsMap(record);
    stage = std::make_shared<platform::Stage>(1280, 720);
    world = std::make_shared<WARWorld>(0, 0, nullptr, false, juggler);
    stage->addChild(world);
    myUnit::soundPlayer = [this](int32_t id) { sounds.push_back(id); };
  }
  void TearDown() override { world->Dispose(); }

  // A ready object in the world with no orders queued.
  std::shared_ptr<Piece> place(int32_t code, int32_t x, int32_t y, int32_t side = 1,
                               std::function<void(Piece&)> setup = nullptr) {
    auto unit = std::make_shared<Piece>(code, x, y, side);
    if (setup) setup(*unit);
    world->AddObject(unit);
    unit->setM_ready(true);
    // Drops whatever adding the object or making it ready may have queued, because several tests
    // expect to start from zero orders.
    unit->RemoveAllOrders();
    return unit;
  }
  // The row runs along y 0 with 40 pixels between units, so three soldiers stand at x 0, 40 and 80
  // and their 10-pixel boxes never overlap.
  std::vector<std::shared_ptr<Piece>> soldiers(int count, int32_t side = 1) {
    std::vector<std::shared_ptr<Piece>> made;
    for (int i = 0; i < count; ++i) made.push_back(place(kArcher, 40 * i, 0, side));
    return made;
  }
  void selectOnly(const std::vector<myUnit*>& units) {
    world->DeselectAllObject();
    world->CurObj = units;
  }
  int countOf(int32_t code) const {
    return static_cast<int>(std::count_if(world->unitList.begin(), world->unitList.end(),
                                          [code](myUnit* u) { return u->toString() == code; }));
  }
  void key(int32_t code, bool ctrl = false) { world->CheckKeypress(code, ctrl); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world->UpdateGame();
  }

  // Members are destroyed in reverse order of declaration, so the marker kinds and the juggler
  // outlive the fixture's hold on the stage and the world that use them.
  ScopedKind red{MemoryManager::cCommandSignalRed, 8, false};
  ScopedKind green{MemoryManager::cCommandSignalGreen, 8, false};
  platform::Juggler juggler;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<WARWorld> world;
  std::vector<int32_t> sounds;
};

// --- Taps on objects ---

TEST_F(WorldInputTest, AnOwnTapSelectsOnTheNextFrameAndATapOnTheOnlySelectedUnselects) {
  auto soldier = place(kArcher, 100, 100);
  soldier->eMOUSE_CLICK();
  // The click has only been noted so far; the selection changes when the next frame handles it.
  EXPECT_FALSE(soldier->IsSelect);
  frames(1);
  EXPECT_TRUE(soldier->IsSelect);
  EXPECT_TRUE(healthBarShown(*soldier));
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{soldier.get()}));

  // The soldier is now the whole selection, so this tap toggles it off. The third tap further down
  // shows that the toggle leaves nothing behind that would stop a new selection.
  world->MouseClick(soldier.get());
  frames(1);
  EXPECT_FALSE(soldier->IsSelect);
  EXPECT_FALSE(healthBarShown(*soldier));
  EXPECT_TRUE(world->CurObj.empty());

  world->MouseClick(soldier.get());
  frames(1);
  EXPECT_TRUE(soldier->IsSelect);
}

TEST_F(WorldInputTest, AnOwnTapWithFiveSelectedLeavesThatOneAloneSelected) {
  auto five = soldiers(5);
  std::vector<myUnit*> all;
  for (auto& s : five) all.push_back(s.get());
  world->SelectUnitsArray(all);
  ASSERT_EQ(world->CurObj.size(), 5u);
  // The tapped unit is already selected, yet it isn't toggled off as it would be if it stood
  // alone: with others selected beside it, the tap narrows the selection down to it.
  world->MouseClick(five[2].get());
  frames(1);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{five[2].get()}));
  EXPECT_FALSE(five[0]->IsSelect);
  EXPECT_TRUE(five[2]->IsSelect);
}

TEST_F(WorldInputTest, AnEnemyTapGivesFireToEverySelectedUnitWithOneSoundPerIdAndOneRedMarker) {
  auto archers = soldiers(3);
  auto knight = place(kKnight, 0, 60);
  // Three archers share one sound id and the knight has another, so the test can tell one sound
  // per id from one sound per unit.
  for (auto& a : archers) a->soundAttack = 7;
  knight->soundAttack = 9;
  auto enemy = place(kArcher, 300, 300, 2);
  world->SelectUnitsArray(
      std::vector<myUnit*>{archers[0].get(), archers[1].get(), archers[2].get(), knight.get()});
  world->MouseClick(enemy.get());
  frames(1);
  for (myUnit* unit : world->CurObj) {
    auto fire = findOrder(*unit, Order::FIRE);
    ASSERT_TRUE(fire) << unit->ItemIndex();
    EXPECT_EQ(fire->_atom.get(), enemy.get());
  }
  // Four units got the order but just two ids are heard, and the knight's 9 comes first although
  // it was last in the selection.
  EXPECT_EQ(sounds, (std::vector<int32_t>{9, 7}));
  ASSERT_EQ(countOf(MemoryManager::cCommandSignalRed), 1);
  EXPECT_EQ(countOf(MemoryManager::cCommandSignalGreen), 0);
  // The marker is the one child of LAYER0, so an order to four units doesn't stack four markers.
  EXPECT_EQ(world->layerOf(WARWorld::LAYER0)->numChildren(), 1);
}

TEST_F(WorldInputTest, ATreeTakesOnlyWorkersAndWithoutThemTheSoldiersWalkToIt) {
  auto tree = place(300, 200, 200, kTreeSide, [](Piece& p) { p.tree = true; });
  auto pair = soldiers(2);
  auto worker = place(MemoryManager::cPeasant, 0, 80);
  world->SelectUnitsArray(std::vector<myUnit*>{pair[0].get(), pair[1].get(), worker.get()});
  world->MouseClick(tree.get());
  frames(1);
  // One worker in the selection is enough to make the tap an attack. The soldiers are then left
  // without any order, rather than walking along.
  EXPECT_TRUE(findOrder(*worker, Order::FIRE));
  EXPECT_FALSE(findOrder(*pair[0], Order::FIRE));
  EXPECT_FALSE(findOrder(*pair[0], Order::MOVE));

  // With the worker gone from the selection nobody can attack the tree, so the same tap turns into
  // a walk to its centre, with one green marker for both soldiers.
  world->SelectUnitsArray(std::vector<myUnit*>{pair[0].get(), pair[1].get()});
  world->MouseClick(tree.get());
  frames(1);
  auto move = findOrder(*pair[0], Order::MOVE);
  ASSERT_TRUE(move);
  EXPECT_NEAR(move->_point->x, tree->GetCenterPoint().x, 1e-9);
  EXPECT_NEAR(move->_point->y, tree->GetCenterPoint().y, 1e-9);
  EXPECT_TRUE(findOrder(*pair[1], Order::MOVE));
  EXPECT_EQ(countOf(MemoryManager::cCommandSignalGreen), 1);
}

TEST_F(WorldInputTest, AlliedAndNeutralTapsChangeNothing) {
  // Side 3 becomes an ally here, while side -1 stands for a neutral object. Neither may be
  // attacked or selected, so the soldier must keep an empty order list and stay the whole
  // selection after each tap.
  myUnit::teams = {3};
  auto own = soldiers(1);
  auto ally = place(kArcher, 200, 0, 3);
  auto neutral = place(kArcher, 300, 0, -1);
  world->SelectUnitsArray(std::vector<myUnit*>{own[0].get()});
  for (myUnit* tapped : {static_cast<myUnit*>(ally.get()), static_cast<myUnit*>(neutral.get())}) {
    world->MouseClick(tapped);
    frames(1);
    EXPECT_EQ(own[0]->orderList.RealOrderLength(), 0);
    EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{own[0].get()}));
  }
  EXPECT_EQ(countOf(MemoryManager::cCommandSignalRed), 0);
}

TEST_F(WorldInputTest, ADoubleTapSelectsOwnObjectsOfTheSameCodeWithin300MapPixels) {
  auto tapped = place(kArcher, 500, 500, 2);
  auto near = place(kArcher, 600, 500);
  auto far = place(kArcher, 900, 500);
  auto other = place(kKnight, 520, 500);
  // The tapped object lends its code and position but belongs to side 2, so it isn't selected
  // itself. The archer 100 pixels away is taken, the one at 400 is beyond 300, and the knight at
  // 20 has the wrong code. No frame is needed.
  world->MouseDoubleClick(tapped.get());
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{near.get()}));
  EXPECT_TRUE(near->IsSelect);
  EXPECT_FALSE(far->IsSelect);
  EXPECT_FALSE(other->IsSelect);
}

// --- Ground taps ---

struct FormationCase {
  int units;
  double scale;
  // Map coordinates, listed in the order of the selection: the unit at index i must be sent to the
  // point at index i.
  std::vector<myPoint> points;
};

TEST_F(WorldInputTest, AGroundTapSendsTheSelectionToAFormationRightOfAndBelowThePoint) {
  // Stage (101, 101) is map (100, 100) at scale 1: the world sits one pixel in.
  const std::vector<FormationCase> cases = {
      {1, 1, {{100, 100}}},
      {3, 1, {{100, 100}, {100, 132}, {100, 164}}},
      {4, 1, {{100, 100}, {132, 100}, {100, 132}, {132, 132}}},
      {4, 2, {{50, 50}, {66, 50}, {50, 66}, {66, 66}}},
  };
  // Three units form one column and four form a square filled row by row, 32 stage pixels apart.
  // At scale 2 both the point and the gap halve on the map: (101 - 1) / 2 = 50, and 32 / 2 = 16
  // puts the next unit at 66.
  for (const FormationCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << " units at scale " << c.scale);
    world->setScale(c.scale);
    // Soldiers from earlier cases stay in the world, standing in the same places. Selecting
    // exactly this group keeps them out of the formation.
    auto group = soldiers(c.units);
    std::vector<myUnit*> all;
    for (auto& s : group) {
      s->soundMoveOut = 5;
      // An old order is queued so that the test can show the ground tap replacing it rather than
      // adding to it.
      s->AddOrder(s.get(), Order::FIRE);
      all.push_back(s.get());
    }
    world->SelectUnitsArray(all);
    // Cleared just before the tap, so that sounds from earlier cases or from the selection don't
    // count towards the single one expected.
    sounds.clear();
    world->onRightClick({101, 101});
    frames(1);
    for (std::size_t i = 0; i < group.size(); ++i) {
      EXPECT_FALSE(findOrder(*group[i], Order::FIRE));
      auto move = findOrder(*group[i], Order::MOVE);
      ASSERT_TRUE(move);
      EXPECT_DOUBLE_EQ(move->_point->x, c.points[i].x);
      EXPECT_DOUBLE_EQ(move->_point->y, c.points[i].y);
    }
    EXPECT_EQ(sounds, (std::vector<int32_t>{5}));
    // The frame must consume the held tap; a tap left over would send the units out again on the
    // next frame.
    EXPECT_FALSE(world->commands().groundTap());
  }
}

TEST_F(WorldInputTest, AGroundTapMovesALoneBuildingsRallyPointAndOtherwiseNothing) {
  auto barracks = place(kBarracks, 0, 0, 1, [](Piece& p) { p.building = true; });
  auto farm = place(kBarracks, 100, 0, 1, [](Piece& p) { p.building = true; });

  // Nothing is selected yet, so the tap has nobody to command and the building gets no order.
  world->onRightClick({101, 101});
  frames(1);
  EXPECT_EQ(barracks->orderList.RealOrderLength(), 0);

  world->CurObj = {barracks.get()};
  world->onRightClick({101, 101});
  frames(1);
  auto rally = findOrder(*barracks, Order::MOVE);
  ASSERT_TRUE(rally);
  EXPECT_DOUBLE_EQ(rally->_point->x, 100);
  barracks->RemoveAllOrders();

  // Two buildings together get no rally point, unlike the single one above, whose order was
  // removed so that the count starts from zero again. None of the three taps leaves a green
  // marker.
  world->CurObj = {barracks.get(), farm.get()};
  world->onRightClick({101, 101});
  frames(1);
  EXPECT_EQ(barracks->orderList.RealOrderLength(), 0);
  EXPECT_EQ(farm->orderList.RealOrderLength(), 0);
  EXPECT_EQ(countOf(MemoryManager::cCommandSignalGreen), 0);
}

TEST_F(WorldInputTest, AHeldObjectTapGoesFirstAndTheGroundTapWaitsAFrame) {
  auto soldier = place(kArcher, 0, 0);
  // The ground tap comes in first, yet the object tap is handled first, and a frame carries out
  // just one of them. In the other order the ground tap would find an empty selection and be
  // spent, and the soldier would never get its move.
  world->onRightClick({101, 101});
  world->MouseClick(soldier.get());
  frames(1);
  EXPECT_TRUE(soldier->IsSelect);
  EXPECT_FALSE(findOrder(*soldier, Order::MOVE));
  frames(1);
  EXPECT_TRUE(findOrder(*soldier, Order::MOVE));
}

TEST_F(WorldInputTest, OnlyAShortTouchOnTheGroundIsAGroundTap) {
  struct Case {
    double endX, endY;
    bool tap;
  };
  // Each touch starts at (10, 10), and the two axes are measured separately. A move of 49 on both
  // is still a tap although the straight distance is about 69, while 60 across or 50 upwards makes
  // it a drag.
  for (const Case& c : {Case{70, 20, false}, Case{59, 59, true}, Case{10, -40, false}}) {
    SCOPED_TRACE(testing::Message() << "end at " << c.endX << ", " << c.endY);
    // A tap held from the case before would make a drag look like a tap. No frame is run either,
    // since that would consume the tap before it is checked.
    world->commands().DropTaps();
    auto began = touchAt(TouchPhase::Began, 10, 10);
    world->OnGroundTouch(began);
    auto ended = touchAt(TouchPhase::Ended, c.endX, c.endY);
    world->OnGroundTouch(ended);
    ASSERT_EQ(world->commands().groundTap().has_value(), c.tap);
    if (c.tap) {
      // The tap counts at the place where the finger was lifted, so 59 is expected here and not
      // the starting 10.
      EXPECT_DOUBLE_EQ(world->commands().groundTap()->x, c.endX);
    }
  }
}

// --- Selection operations ---

TEST_F(WorldInputTest, TheArmyAndWorkerButtonsAndTheMaskSelectTheirKinds) {
  auto soldier = place(kArcher, 0, 0);
  auto catapult = place(kCatapult, 40, 0);
  auto busy = place(MemoryManager::cPeasant, 80, 0);
  auto idle = place(MemoryManager::cWorker, 120, 0);
  auto barracks = place(kBarracks, 200, 0, 1, [](Piece& p) { p.building = true; });
  auto enemy = place(kArcher, 300, 0, 2);
  // With an order in its list this peasant is no longer idle, so the worker button has to pass it
  // by and take just the other worker.
  busy->AddOrder(nullptr, Order::MOVE, myPoint{0, 0});

  world->SelectUnitsArray(std::nullopt);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{soldier.get(), catapult.get()}));
  world->SelectUnitsPeasantArray(std::nullopt);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{idle.get()}));
  // The call returns the world's own selection list by reference, not a copy. Deselecting
  // therefore empties it under the caller, who must copy the list to keep it.
  std::vector<myUnit*>& live = world->SelectByMask(UnitMask::BUILDING);
  EXPECT_EQ(live, (std::vector<myUnit*>{barracks.get()}));
  world->DeselectAllObject();
  EXPECT_TRUE(live.empty());
  EXPECT_FALSE(barracks->IsSelect);
}

TEST_F(WorldInputTest, EscapeClearsTheSelection) {
  auto pair = soldiers(2);
  world->SelectUnitsArray(std::nullopt);
  key(KeyCodes::ESCAPE);
  EXPECT_TRUE(world->CurObj.empty());
  EXPECT_FALSE(pair[0]->IsSelect);
  EXPECT_FALSE(healthBarShown(*pair[1]));
}

TEST_F(WorldInputTest, ControlDigitStoresUnitsOnlyAndTheDigitRecallsThem) {
  auto pair = soldiers(2);
  auto farm = place(kBarracks, 200, 200, 1, [](Piece& p) { p.building = true; });
  // The building stands between the two soldiers, so storing the group has to skip it and still
  // keep the order of the rest. The current selection keeps all three.
  world->CurObj = {pair[0].get(), farm.get(), pair[1].get()};
  key(KeyCodes::NUMBER_0 + 3, true);
  EXPECT_EQ(world->CurObj.size(), 3u);
  ASSERT_TRUE(world->GroupArray);
  EXPECT_EQ((*world->GroupArray)[3].size(), 2u);

  // The selection is emptied first; otherwise the recall could pass simply because the soldiers
  // were still selected.
  key(KeyCodes::ESCAPE);
  key(KeyCodes::NUMBER_0 + 3);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{pair[0].get(), pair[1].get()}));
  EXPECT_TRUE(pair[1]->IsSelect);
}

TEST_F(WorldInputTest, ASecondRecallWithin45TicksCentresOnTheFirstUnitButAnotherNumberDoesNot) {
  auto first = place(kArcher, 800, 600);
  auto second = place(kArcher, 900, 600);
  world->CurObj = {first.get(), second.get()};
  key(KeyCodes::NUMBER_0 + 3, true);
  world->CurObj = {second.get()};
  key(KeyCodes::NUMBER_0 + 4, true);

  // Group 3 and then group 4 are recalled 44 ticks apart. The time is short enough, but the
  // numbers differ, so the view must not move to the first unit.
  key(KeyCodes::NUMBER_0 + 3);
  world->EventTime += 44;
  key(KeyCodes::NUMBER_0 + 4);
  EXPECT_NE(world->focusPoint.x, first->GetCenterPoint().x);

  // The same number twice, 44 ticks apart, centres the view on the first unit of the group.
  key(KeyCodes::NUMBER_0 + 3);
  world->EventTime += 44;
  key(KeyCodes::NUMBER_0 + 3);
  EXPECT_DOUBLE_EQ(world->focusPoint.x, first->GetCenterPoint().x);
  EXPECT_DOUBLE_EQ(world->focusPoint.y, first->GetCenterPoint().y);

  // Resetting the point makes a missing move visible as 0. At 45 ticks the recall counts as a
  // fresh one, so the limit itself is already too late while 44 still works.
  world->focusPoint = {};
  world->EventTime += 45;
  key(KeyCodes::NUMBER_0 + 3);
  EXPECT_DOUBLE_EQ(world->focusPoint.x, 0);
}

TEST_F(WorldInputTest, ARecallSkipsDeadMembers) {
  auto pair = soldiers(2);
  world->CurObj = {pair[0].get(), pair[1].get()};
  key(KeyCodes::NUMBER_0 + 1, true);
  // The dead soldier is left out at recall. Once both are dead, the recall gives an empty
  // selection instead of keeping the previous one.
  pair[0]->setDead(true);
  key(KeyCodes::NUMBER_0 + 1);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{pair[1].get()}));
  pair[1]->setDead(true);
  key(KeyCodes::NUMBER_0 + 1);
  EXPECT_TRUE(world->CurObj.empty());
}

// --- The selection rectangle ---

TEST_F(WorldInputTest, AShiftDragSelectsTheOwnUnitsInsideOnceTheGestureEnds) {
  auto inside = soldiers(2);
  auto enemy = place(kArcher, 20, 0, 2);
  auto barracks = place(kBarracks, 40, 10, 1, [](Piece& p) { p.building = true; });
  auto outside = place(kArcher, 500, 500);
  // A unit outside the rectangle starts out selected, to show that the drag replaces the selection
  // instead of adding to it.
  world->CurObj = {outside.get()};

  // Stage (1, 1) is map (0, 0).
  auto began = touchAt(TouchPhase::Began, -9, -9, true);
  world->OnGroundTouch(began);
  ASSERT_TRUE(world->multitouchRect);
  auto moved = touchAt(TouchPhase::Moved, 101, 51, true);
  world->OnGroundTouch(moved);
  // This copy keeps the rectangle alive after the world lets go of it at the end of the gesture,
  // so its state can still be checked further down.
  auto rect = world->multitouchRect;
  EXPECT_EQ(rect->x(), -10);
  // Stage -9 is map -10 and stage 101 is map 100, which gives a width of 110; 51 is map 50, which
  // gives a height of 60.
  EXPECT_EQ(rect->_DDX, 110);
  EXPECT_EQ(rect->_DDY, 60);
  EXPECT_EQ(rect->parent(), world->layerOf(WARWorld::LAYER2));
  auto ended = touchAt(TouchPhase::Ended, 101, 51, true);
  world->OnGroundTouch(ended);
  EXPECT_FALSE(world->multitouchRect);

  // The gesture is over, but the rectangle does its selecting in the frames that follow. Enemy and
  // barracks lie inside as well and must be left out.
  frames(10);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{inside[0].get(), inside[1].get()}));
  EXPECT_TRUE(rect->Dead());
  EXPECT_EQ(rect->parent(), nullptr);
  EXPECT_EQ(std::count(world->unitList.begin(), world->unitList.end(), rect.get()), 0);
}

TEST_F(WorldInputTest, ARestingRectangleSelectsWithin50TicksAndThenNothingMore) {
  auto soldier = place(kArcher, 10, 10);
  // Outside the first rectangle, which ends at 50, but inside the one stretched to 300, so it
  // would be picked up if a finished rectangle selected again.
  auto later = place(kArcher, 200, 10);
  world->MultiRectAdd({0, 0}, {50, 50});
  frames(50);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{soldier.get()}));
  // No end of gesture was reported, so the world still holds the rectangle although it is dead.
  // Resizing and ending it now must be harmless.
  ASSERT_TRUE(world->multitouchRect);
  EXPECT_TRUE(world->multitouchRect->Dead());

  world->MultiRectChangeSize({0, 0}, {300, 50});
  world->MultiRectEnd();
  frames(20);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{soldier.get()}));
  EXPECT_FALSE(later->IsSelect);
}

TEST_F(WorldInputTest, ANewRectangleReplacesTheOldOneWhetherOrNotItHasSelected) {
  place(kArcher, 10, 10);
  world->MultiRectAdd({0, 0}, {50, 50});
  myMultiTouchRect* first = world->multitouchRect.get();
  world->MultiRectAdd({0, 0}, {60, 60});
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(world->layerOf(WARWorld::LAYER2)->numChildren(), 1);
  frames(50);
  // By now the second rectangle has rested for 50 ticks and done its selecting, so the third adds
  // one entry to the list and remains the single child of its layer.
  const std::size_t listed = world->unitList.size();
  world->MultiRectAdd({0, 0}, {70, 70});
  EXPECT_EQ(world->unitList.size(), listed + 1);
  EXPECT_EQ(world->layerOf(WARWorld::LAYER2)->numChildren(), 1);
}

// --- Keys ---

TEST_F(WorldInputTest, LettersAndDigitsStayOutOfTheWorldWhileATextFieldHasTheKeyboard) {
  auto soldier = place(kArcher, 10, 10);
  world->CurObj = {soldier.get()};
  // The group is stored before the text field takes the keyboard, so the failed recall can be
  // blamed on the focus and not on an empty group.
  key(KeyCodes::NUMBER_0 + 2, true);
  world->DeselectAllObject();
  auto field = std::make_shared<platform::TextInput>(200, 40);
  stage->addChild(field);
  field->setFocus();
  ASSERT_TRUE(platform::TextInput::hasFocus());
  const double top = world->verticalScrollPosition();

  key(KeyCodes::NUMBER_0 + 2);
  key(KeyCodes::A, true);
  // Letter codes run on from A, so adding the distance between the characters gives the key code,
  // here that of S.
  key(KeyCodes::A + ('S' - 'A'));
  EXPECT_TRUE(world->CurObj.empty());
  EXPECT_DOUBLE_EQ(world->verticalScrollPosition(), top);

  field->clearFocus();
  key(KeyCodes::NUMBER_0 + 2);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{soldier.get()}));
}

TEST_F(WorldInputTest, AKeyRepeatedWithinTenTicksScrollsFiveStepsAndAFreshOneStep) {
  const int32_t w = KeyCodes::A + ('W' - 'A');
  // Starts well away from the top, so that even five steps upwards have room and aren't cut short.
  world->scrollToPosition(0, 1000);
  auto scrolledBy = [this](int32_t code) {
    const double before = world->verticalScrollPosition();
    key(code);
    // Moves the clock on by one tick, so neighbouring calls always fall within the ten ticks and
    // just the key decides the step.
    ++world->EventTime;
    return (before - world->verticalScrollPosition()) / WARWorld::ScrollStep;
  };
  EXPECT_DOUBLE_EQ(scrolledBy(w), 1);
  EXPECT_DOUBLE_EQ(scrolledBy(w), 5);
  // UP scrolls the same way as W but is a different key, so it begins with a single step. The A
  // press leaves the vertical position alone and also breaks the run, so W is back to one step
  // after it.
  EXPECT_DOUBLE_EQ(scrolledBy(KeyCodes::UP), 1);
  EXPECT_DOUBLE_EQ(scrolledBy(KeyCodes::A), 0);
  EXPECT_DOUBLE_EQ(scrolledBy(w), 1);
}

TEST_F(WorldInputTest, ControlRowsSelectOnScreenAndQueueTheirOrders) {
  // Sets the visible rectangle first, because Control+A selects what lies on the screen.
  world->UpdateScroll();
  auto soldier = place(kArcher, 10, 10);
  auto catapult = place(kCatapult, 50, 10, 1, [](Piece& p) { p.vehicle = true; });
  auto offScreen = place(kArcher, 5000, 5000);
  key(KeyCodes::A, true);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{soldier.get(), catapult.get()}));
  EXPECT_FALSE(offScreen->IsSelect);

  key(KeyCodes::A + ('D' - 'A'), true);
  key(KeyCodes::A + ('R' - 'A'), true);
  EXPECT_TRUE(findOrder(*soldier, Order::DEPLOY));
  EXPECT_TRUE(findOrder(*catapult, Order::DEPLOY));
  // Deploy goes to the whole selection, but repair is queued for the vehicle alone. The catapult
  // keeps both orders, so the second key adds to the first.
  EXPECT_FALSE(findOrder(*soldier, Order::REPAIR));
  EXPECT_TRUE(findOrder(*catapult, Order::REPAIR));
}

// Has no world of its own, because the test needs one built around a scroll container, which
// WorldInputTest passes as null.
class WorldScrollTest : public FreshStatics {};

TEST_F(WorldScrollTest, EveryScrollOfTheContainerUpdatesTheVisibleRectangle) {
  platform::Juggler juggler;
  auto stage = std::make_shared<platform::Stage>(1280, 720);
  auto view = std::make_shared<platform::ScrollContainer>(640, 360, juggler);
  stage->addChild(view);
  auto world = std::make_shared<WARWorld>(0, 0, view, false, juggler);
  view->addChild(world);
  // The container is 640 wide, so scrolling to 200 puts the right edge at 200 + 640 = 840.
  view->setHorizontalScrollPosition(200);
  EXPECT_EQ(myUnit::m_Left, 200);
  EXPECT_EQ(myUnit::m_Rigt, 840);
  world->Dispose();
  // The container outlives the disposed world, and a scroll after that must still leave the left
  // edge at 0.
  view->setHorizontalScrollPosition(0);
  EXPECT_EQ(myUnit::m_Left, 0);
}

}  // namespace

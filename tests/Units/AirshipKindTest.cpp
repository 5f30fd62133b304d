/*
 * Flies airships through a ticked test world and checks the data rows, climb, turns, boarding,
 * unloading, landing, crash, online orders, pooling, firing and saving. The fixture places an
 * airship and runs one tick, then the tests give it orders and advance it with step(), which stops
 * on an even EventTime because the airship acts on those ticks. A double click queues DEPLOY when
 * it is in the air and REDEPLOY when it has landed, and a finished landing queues BUNKER. That
 * order has two meanings: on a soldier it means boarding the airship, on the airship it means
 * letting its passengers out.
 */
#include "Units/AirshipKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "Engine/mySeparateImage.h"
#include "Primitives/Shadow.h"
#include "Units/AirshipKinds.h"
#include "Units/MachineWorld.h"
#include "framework/CustomSocket.h"
#include "framework/Sound/SoundIds.h"
#include "platform/Log.h"

namespace {

// The second row has -1 for the ready and move-out sounds but still has its own select sound. The
// facts must be equal, so a change to one twin's facts has to be made to the other as well.
TEST(AirshipKindsTest, TwinsDifferOnlyInLooksRingAndSounds) {
  const std::vector<AirshipData>& rows = AirshipKinds::All();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].code, MemoryManager::cAirship);
  EXPECT_EQ(rows[1].code, MemoryManager::cNAirship);
  EXPECT_NE(rows[0].body, rows[1].body);
  EXPECT_NE(rows[0].shadow, rows[1].shadow);
  EXPECT_EQ(rows[0].facts, rows[1].facts);
  EXPECT_EQ(std::pair(rows[0].ringX, rows[0].ringY), std::pair(20, 45));
  EXPECT_EQ(std::pair(rows[1].ringX, rows[1].ringY), std::pair(18, 47));
  EXPECT_EQ(rows[0].soundReady, SoundIds::S_hum_AIRSHIP_ready);
  EXPECT_EQ(rows[1].soundReady, -1);
  EXPECT_EQ(rows[1].soundMoveOut, -1);
  EXPECT_EQ(rows[1].soundSelect, SoundIds::S_necr_AIRSHIP_what);
}

class AirshipKindTest : public MachineWorld {
 protected:
  // The tick before returning means that the world has already updated the airship once when a
  // test gives it an order or reads its position.
  AirshipKind& airship(double cx, double cy, int32_t side = 1, int32_t code = M::cAirship) {
    AirshipKind& made = place<AirshipKind>(code, cx, cy, side);
    tick();
    return made;
  }
  // Ticks until the airship's next even step has run.
  void step(const AirshipKind& ship) {
    // EventTime grows by one a tick, so one or two ticks are needed: from 5 the first tick reaches
    // 6 and stops, from 4 it reaches 5 and a second tick is run.
    tick();
    if (ship.EventTime % 2 != 0) tick();
  }
  // Soldiers of the airship's side beside it, boarded through their orders.
  std::vector<Soldier*> board(AirshipKind& ship, std::vector<int32_t> codes) {
    // Each soldier gets up to four ticks to finish its order before the next one is placed, so the
    // boarding order follows the codes. A soldier is returned whether or not it got in, so callers
    // must check bunkered() or Passengers().
    std::vector<Soldier*> aboard;
    const myPoint centre = ship.GetCenterPoint();
    for (int32_t code : codes) {
      Soldier& unit = soldier(code, centre.x, centre.y + 60, ship.IdCommand);
      unit.AddOrder(&ship, Order::BUNKER);
      for (int i = 0; i < 4 && unit.OrderExist(Order::BUNKER); ++i) tick();
      aboard.push_back(&unit);
    }
    return aboard;
  }
};

// The move order is given on the ground but has to wait: ten steps of 2 pixels bring the altitude
// to 20 with x unchanged, and only the eleventh step travels. The shadow does not exist before
// that step.
TEST_F(AirshipKindTest, ANewAirshipClimbsForTenStepsThenShowsItsShadowAndTravels) {
  AirshipKind& ship = airship(300, 600);
  const myPoint start = ship.GetCenterPoint();
  ship.AddOrderUser(nullptr, Order::MOVE, myPoint(start.x + 300, start.y));
  for (int k = 1; k <= 10; ++k) {
    step(ship);
    EXPECT_DOUBLE_EQ(ship.altitude, 2.0 * k);
    EXPECT_DOUBLE_EQ(ship.GetCenterPoint().x, start.x);
    EXPECT_DOUBLE_EQ(ship.GetCenterPoint().y, start.y - 2.0 * k);
    EXPECT_FALSE(ship.shadowObject());
  }
  step(ship);
  ASSERT_TRUE(ship.shadowObject());
  EXPECT_TRUE(ship.shadowObject()->visible());
  EXPECT_EQ(ship.shadowObject()->y(), ship.y() + 20);
  // One travelling step covers 3 pixels from the top of the climb. The length is measured instead
  // of x alone, so the check does not depend on the heading.
  EXPECT_NEAR(myPoint::Length2P(ship.GetCenterPoint(), myPoint(start.x, start.y - 20)), 3, 1e-9);
  // The shadow keeps below the airship as it travels.
  step(ship);
  EXPECT_DOUBLE_EQ(ship.shadowObject()->x(), ship.x());
  EXPECT_DOUBLE_EQ(ship.shadowObject()->y(), ship.y() + 20);
}

TEST_F(AirshipKindTest, AMovePointWithinFourPixelsEndsTheMoveWithoutTravel) {
  AirshipKind& ship = airship(300, 600);
  // Setting the altitude to 20, where the climb ends, lets the very next step deal with the move
  // order.
  ship.altitude = 20;
  const myPoint centre = ship.GetCenterPoint();
  ship.AddOrderUser(nullptr, Order::MOVE, myPoint(centre.x + 3, centre.y));
  step(ship);
  EXPECT_FALSE(ship.OrderExist(Order::MOVE));
  EXPECT_EQ(ship.GetCenterPoint().x, centre.x);
}

// The airship turns one way only, even when the other way is shorter: fifteen turns of pi/8 make
// 337.5 degrees. It may not attack during the turn and gets canAttack back once it faces its
// course.
TEST_F(AirshipKindTest, ANewAirshipSentDueNorthTurnsClockwiseFifteenStepsThenFacesIt) {
  AirshipKind& ship = airship(600, 900);
  ship.altitude = 20;
  ship.AddOrderUser(nullptr, Order::MOVE, myPoint(600, 100));
  std::vector<double> turns;
  double angle = ship.angle;
  for (int i = 0; i < 60; ++i) {
    tick();
    // Ticks that leave the angle alone are skipped, so the list holds real turns only and its size
    // is the number of turning steps.
    if (ship.angle == angle) continue;
    turns.push_back(ship.angle - angle);
    angle = ship.angle;
    EXPECT_FALSE(ship.canAttack);
  }
  ASSERT_EQ(turns.size(), 15u);
  for (double turn : turns) EXPECT_NEAR(turn, std::numbers::pi / 8, 1e-12);
  EXPECT_TRUE(ship.canAttack);
  EXPECT_EQ(ship.body()->currentFrame(), 15);
}

TEST_F(AirshipKindTest, SoldiersBoardUpToEightAndLeaveLastFirstWhenItLands) {
  AirshipKind& ship = airship(600, 600);
  std::vector<Soldier*> aboard = board(ship, std::vector<int32_t>(8, M::cWarrior));
  for (Soldier* unit : aboard) {
    EXPECT_TRUE(unit->bunkered());
    EXPECT_FALSE(unit->visible());
    EXPECT_FALSE(listed(*unit));
  }
  EXPECT_EQ(ship.GetFreePlaces(), 0);
  // One boarding sound is expected for each soldier who got in, and it is counted before the ninth
  // tries.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundIds::S_units_to_bunker), 8);
  // A ninth finds the airship full: its order ends beside it.
  Soldier& ninth = *board(ship, {M::cKnight})[0];
  EXPECT_FALSE(ninth.bunkered());
  EXPECT_FALSE(ninth.OrderExist(Order::BUNKER));
  EXPECT_EQ(ship.Passengers().size(), 8u);

  // On the ground already, the landing queues the unloading on its first step.
  ship.eMOUSE_DOUBLECLICK();
  ASSERT_TRUE(ship.OrderExist(Order::DEPLOY));
  step(ship);
  EXPECT_TRUE(ship.deploy);
  EXPECT_TRUE(ship.OrderExist(Order::BUNKER));
  // A landed airship refuses a move from the user outright; the order is not kept for later.
  ship.AddOrderUser(nullptr, Order::MOVE, myPoint(100, 100));
  EXPECT_FALSE(ship.OrderExist(Order::MOVE));

  // One leaves on each unloading step; they rejoin the world's list in the order they leave.
  std::size_t count = ship.Passengers().size();
  // The allowance is two passengers on an even tick and one on an odd tick. The sizes are
  // unsigned, so if the number aboard ever grew, the difference would wrap to a huge value and
  // fail the check too. The limit of 40 ticks ends the loop if the unloading stalls.
  for (int i = 0; i < 40 && count > 0; ++i) {
    tick();
    const std::size_t now = ship.Passengers().size();
    EXPECT_LE(count - now, ship.EventTime % 2 == 0 ? 2u : 1u);
    count = now;
  }
  ASSERT_EQ(count, 0u);
  std::vector<Soldier*> left;
  for (myUnit* unit : world->unitList) {
    if (std::find(aboard.begin(), aboard.end(), unit) != aboard.end()) {
      // The cast is sound because the pointer was just found in aboard, which holds soldiers only.
      left.push_back(static_cast<Soldier*>(unit));
    }
  }
  // The world's list is read front to back and must match the boarding order reversed: the last to
  // board is the first out.
  EXPECT_EQ(left, std::vector<Soldier*>(aboard.rbegin(), aboard.rend()));
  for (Soldier* unit : left) {
    EXPECT_TRUE(unit->visible());
    EXPECT_TRUE(listed(*unit));
    EXPECT_TRUE(unit->OrderExist(Order::MOVE));
    EXPECT_EQ(unit->AttackDistance, FootSoldierKinds::Row(M::cWarrior).attackDistance);
  }
  // The BUNKER order outlasts the last passenger; it takes a further step with nobody aboard to
  // end it.
  step(ship);
  EXPECT_FALSE(ship.OrderExist(Order::BUNKER));
}

TEST_F(AirshipKindTest, WithNoFreePlaceBesideItNobodyLeavesAndTheUnloadingEnds) {
  AirshipKind& ship = airship(600, 600);
  std::vector<Soldier*> aboard = board(ship, {M::cWarrior, M::cArcher});
  ASSERT_EQ(ship.Passengers().size(), 2u);
  // Soldiers all round the circle on which the free places are sought.
  const myPoint centre = ship.GetCenterPoint();
  // Twelve soldiers stand 30 degrees apart on a circle of radius 70, which leaves about 36 pixels
  // between neighbours. They are on the airship's own side.
  for (int k = 0; k < 12; ++k) {
    const double turn = k * std::numbers::pi / 6;
    target(M::cSkeleton, centre.x + 70 * std::cos(turn), centre.y + 70 * std::sin(turn), 1);
  }
  ship.eMOUSE_DOUBLECLICK();
  step(ship);
  ASSERT_TRUE(ship.OrderExist(Order::BUNKER));
  // The first step landed the airship and queued the unloading; this one finds no place, so the
  // order ends and does not wait for room. Both passengers stay aboard.
  step(ship);
  EXPECT_FALSE(ship.OrderExist(Order::BUNKER));
  EXPECT_EQ(ship.Passengers().size(), 2u);
  EXPECT_TRUE(aboard[0]->bunkered() && aboard[1]->bunkered());
}

TEST_F(AirshipKindTest, ALandedAirshipClimbsToAHundredAndLandsAgainInSixteenSteps) {
  AirshipKind& ship = airship(600, 600);
  ship.eMOUSE_DOUBLECLICK();
  step(ship);
  ASSERT_TRUE(ship.deploy);
  const double groundY = ship.y();
  // From the ground the climb takes 20 steps of 5 pixels.
  ship.eMOUSE_DOUBLECLICK();
  ASSERT_TRUE(ship.OrderExist(Order::REDEPLOY));
  int climb = 0;
  // The limit of 50 only keeps a broken climb from looping for ever; the exact number of steps is
  // checked below.
  while (ship.OrderExist(Order::REDEPLOY) && climb < 50) {
    step(ship);
    ++climb;
  }
  // Twenty steps of 5 pixels reach 100, and the twenty-first finds the height reached and ends the
  // order.
  EXPECT_EQ(climb, 21);
  EXPECT_DOUBLE_EQ(ship.altitude, 100);
  EXPECT_DOUBLE_EQ(ship.y(), groundY - 100);
  EXPECT_FALSE(ship.deploy);

  std::vector<Soldier*> aboard = board(ship, {M::cWarrior, M::cArcher});
  ASSERT_EQ(ship.Passengers().size(), 2u);
  ship.eMOUSE_DOUBLECLICK();
  int descent = 0;
  while (!ship.OrderExist(Order::BUNKER) && descent < 50) {
    step(ship);
    ++descent;
  }
  // Going from 100 down to 20 is 80 pixels, sixteen steps of 5; the seventeenth queues the
  // unloading. A landing from the air therefore ends at altitude 20, not at 0.
  EXPECT_EQ(descent, 17);
  EXPECT_DOUBLE_EQ(ship.altitude, 20);
  // A single unloading step lets out one passenger, the archer who boarded last, while the warrior
  // stays inside.
  step(ship);
  EXPECT_FALSE(aboard[1]->bunkered());
  EXPECT_TRUE(aboard[0]->bunkered());
}

// The altitude the airship falls from, and the steps until it is gone.
class AirshipCrashTest : public AirshipKindTest,
                         public ::testing::WithParamInterface<std::pair<double, int>> {};

TEST_P(AirshipCrashTest, ADestroyedAirshipKillsItsPassengersAtOnceAndFallsFourPixelsAStep) {
  const auto [height, steps] = GetParam();
  AirshipKind& ship = airship(600, 600);
  // The short trip is there to give the airship a shadow, which appears only once it has climbed
  // and begins to travel. Forty steps cover the ten of the climb, the turning and the 30 pixels.
  ship.AddOrderUser(nullptr, Order::MOVE,
                    myPoint(ship.GetCenterPoint().x + 30, ship.GetCenterPoint().y));
  for (int i = 0; i < 40; ++i) step(ship);
  ASSERT_TRUE(ship.shadowObject());
  std::vector<Soldier*> aboard = board(ship, {M::cWarrior, M::cKnight});
  // The height is set after boarding, so each case falls from exactly the altitude it names.
  ship.altitude = height;
  ship.AddOrder(nullptr, Order::DEAD);
  // Taken before the first tick of the crash, so that every even tick from here on is counted.
  const int32_t queued = ship.EventTime;
  tick();
  // One tick is enough for the passengers, however long the airship itself goes on falling. They
  // are put out 20 pixels to the right of its x and killed there.
  for (Soldier* unit : aboard) {
    EXPECT_FALSE(unit->bunkered());
    EXPECT_TRUE(unit->OrderExist(Order::DEAD) || unit->Dead());
    EXPECT_DOUBLE_EQ(unit->x(), ship.x() + 20);
  }
  EXPECT_TRUE(ship.Passengers().empty());
  // Every step falls 4 pixels; the one that finds the airship on the ground removes it. The
  // steps run on the even ticks of the airship's own counter.
  for (int i = 0; i < 200 && !ship.Dead(); ++i) tick();
  ASSERT_TRUE(ship.Dead());
  // Halving both counters with integer division counts the even values passed: from 7 to 12 it
  // gives 6 - 3 = 3, for 8, 10 and 12.
  EXPECT_EQ(ship.EventTime / 2 - queued / 2, steps);
  EXPECT_LE(ship.altitude, 0);
  EXPECT_FALSE(ship.shadowObject()->visible());
  EXPECT_FALSE(listed(ship));
}

// The steps are the height divided by 4, plus the one that removes the airship: 100 / 4 + 1 = 26,
// 20 / 4 + 1 = 6, and 1 from the ground.
INSTANTIATE_TEST_SUITE_P(Heights, AirshipCrashTest,
                         ::testing::Values(std::pair{100.0, 26}, std::pair{20.0, 6},
                                           std::pair{0.0, 1}));

TEST_F(AirshipKindTest, ItsCellReportsStayLocalWhileItsMovesGoToTheServer) {
  myUnit::PlayOnline = true;
  AirshipKind& ship = airship(600, 600);
  // Cleared after the airship is placed, so whatever its creation sent is not counted. The ten
  // ticks at rest must then add nothing, and the user's move must appear exactly once.
  CustomSocket::getInstance().clearSentOrders();
  tick(10);
  ship.AddOrderUser(nullptr, Order::MOVE, myPoint(700, 600));
  tick(10);
  std::vector<int32_t> sent;
  for (const auto& order : CustomSocket::getInstance().sentOrders()) {
    if (order.unitIndex == ship.ItemIndex()) sent.push_back(order.order._type);
  }
  EXPECT_EQ(sent, std::vector<int32_t>{Order::MOVE});
}

TEST_F(AirshipKindTest, AnAirshipBackFromThePoolFliesAgainThoughItDiedLanded) {
  AirshipKind& ship = airship(600, 600, 1, M::cNAirship);
  ship.eMOUSE_DOUBLECLICK();
  step(ship);
  ASSERT_TRUE(ship.deploy);
  ship.AddOrder(nullptr, Order::DEAD);
  for (int i = 0; i < 4 && !ship.Dead(); ++i) tick();
  ASSERT_TRUE(ship.Dead());
  auto again = MemoryManager::CreateUnit(M::cNAirship, 100, 100, 1);
  // The pool must hand back the very same object. That is why the old reference can be used for
  // the checks below, and why state left from the first life would show.
  ASSERT_EQ(again.get(), &ship);
  world->AddObject(again);
  EXPECT_FALSE(ship.deploy);
  EXPECT_DOUBLE_EQ(ship.altitude, 0);
  EXPECT_TRUE(ship.OrderExist(Order::TIMER));
  // A landed airship refuses moves, so an accepted one shows that the landing was really reset.
  ship.AddOrderUser(nullptr, Order::MOVE, myPoint(300, 300));
  EXPECT_TRUE(ship.OrderExist(Order::MOVE));
}

TEST_F(AirshipKindTest, OverItsTargetAnAirshipDrawsFireEveryEightyFourTicks) {
  AirshipKind& ship = airship(300, 600);
  Soldier& enemy = target(M::cSkeleton, 500, 600);
  ship.AddOrderUser(&enemy, Order::FIRE, enemy.GetCenterPoint());
  std::vector<int32_t> notices;
  int32_t last = ship.lastFire;
  for (int i = 0; i < 900; ++i) {
    tick();
    // lastFire is polled after each tick and every new value is kept, so neighbouring entries
    // differ by the interval between two shots.
    if (ship.lastFire != last) {
      last = ship.lastFire;
      notices.push_back(last);
    }
  }
  // Three values give at least two intervals to compare; with fewer the loop below would prove
  // little or nothing.
  ASSERT_GE(notices.size(), 3u);
  for (std::size_t i = 1; i < notices.size(); ++i) EXPECT_EQ(notices[i] - notices[i - 1], 84);
  // The airship hangs above its target by its altitude, so the point to reach is the enemy's
  // centre moved up by that much, with 10 pixels of tolerance.
  EXPECT_LE(
      myPoint::Length2P(ship.GetCenterPoint(), myPoint(enemy.GetCenterPoint().x,
                                                       enemy.GetCenterPoint().y - ship.altitude)),
      10);
}

}  // namespace

namespace {

// The passengers go into the save inside the airship's element and board it again on restore,
// in boarding order, at their saved health; what does not fit or is no soldier is skipped.
TEST_F(AirshipKindTest, ItsPassengersAreSavedWithItAndBoardAgainOnRestore) {
  AirshipKind& ship = airship(600, 600);
  const std::vector<Soldier*> aboard = board(ship, {M::cWarrior, M::cArcher, M::cKnight});
  // Half health sets the archer apart: a restore that gave everyone full health would fail on him.
  aboard[1]->SetCurrentHealth(aboard[1]->MaxHealth() / 2);
  const std::optional<std::string> saved = ship.GetXMLState();
  ASSERT_TRUE(saved);

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(saved->c_str())) << *saved;
  AirshipKind& again = place<AirshipKind>(M::cAirship, 200, 200, 1);
  again.RestoreAdditionalData(doc.child("i"));
  ASSERT_EQ(again.Passengers().size(), 3u);
  for (std::size_t i = 0; i < aboard.size(); ++i) {
    const Soldier& restored = *again.Passengers()[i];
    EXPECT_EQ(restored.toString(), aboard[i]->toString());
    EXPECT_DOUBLE_EQ(restored.myHealth.CurrentHealth, aboard[i]->myHealth.CurrentHealth);
    EXPECT_TRUE(restored.bunkered());
    EXPECT_FALSE(listed(restored));
  }
  EXPECT_EQ(again.GetFreePlaces(), 5);

  // The two bad entries come first and must not use up a place: of the nine warriors after them
  // eight board, and only the ninth is turned away.
  std::string crowded = "<i><soldiers><i typ='12345'/><i typ='abc'/>";
  for (int i = 0; i < 9; ++i) crowded += "<i typ='" + std::to_string(M::cWarrior) + "'/>";
  crowded += "</soldiers></i>";
  ASSERT_TRUE(doc.load_string(crowded.c_str()));
  AirshipKind& full = place<AirshipKind>(M::cAirship, 900, 200, 1);
  // Capturing starts after the airship is placed, so the log holds only what the restore writes.
  platform::Log::startCapture();
  full.RestoreAdditionalData(doc.child("i"));
  const std::string log = platform::Log::stopCapture();
  EXPECT_EQ(full.Passengers().size(), 8u);
  EXPECT_NE(log.find("type 12345 skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("typ is not a number"), std::string::npos) << log;
  EXPECT_NE(log.find("beyond its 8 places"), std::string::npos) << log;
}

}  // namespace

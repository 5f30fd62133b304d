/*
 * Puts ships on a map with land to the left of kShoreX and water from there on, gives them orders
 * and lets the world tick. The outcome is read from the order queue, the hull's frame, the rocking
 * angle or the patch a tanker drains. Timing checks rest on the periods and reload values of the
 * ships themselves, so a changed period moves the expected ticks with it, except where a loop
 * length or a list of angles is written out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "../Units/ShipWorld.h"
#include "Engine/myCircle.h"
#include "framework/Sound/SoundIds.h"
#include "support/QueuedOrders.h"

namespace {

// Dividing an angle in radians by this gives degrees: about 0.00873 becomes 0.5.
constexpr double kDegree = std::numbers::pi / 180;

class ShipTest : public ShipWorld {};

TEST_F(ShipTest, AMoveOntoLandEndsOnTheNearestWaterWithinReachAndIsIgnoredFartherInland) {
  Ship& boat = ship(M::cSimpleShip, 900, 600);

  boat.AddOrder(&boat, Order::MOVE, myPoint(kShoreX - 40, 600));
  ASSERT_TRUE(boat.OrderExist(Order::MOVE));
  // The queued order holds the corrected point, not the one asked for: 40 pixels inland is pulled
  // back to the water, while 300 pixels inland leaves no order at all.
  const myPoint end = *orderOf(boat, Order::MOVE)->_point;
  EXPECT_GE(end.x, kShoreX);
  EXPECT_LE(myUnit::Length2P(end, myPoint(kShoreX - 40, 600)), Ship::kFarthestWater);

  boat.RemoveAllOrders();
  boat.AddOrder(&boat, Order::MOVE, myPoint(kShoreX - 300, 600));
  EXPECT_FALSE(boat.OrderExist(Order::MOVE));
  EXPECT_FALSE(boat.OrderExist(Order::MOVEAROUND));
}

TEST_F(ShipTest, ASailingShipTurnsItsHullAsItGoesAndArrivesOnTheWater) {
  Ship& boat = ship(M::cTanker, 900, 300);
  // Taken before the order, as the course runs straight along the y axis and the hull has to leave
  // this frame to follow it.
  const int heading = boat.body->currentFrame();
  boat.AddOrder(&boat, Order::MOVE, myPoint(900, 900));

  EXPECT_GT(tickUntil([&] { return !boat.OrderExist(Order::MOVE); }, 2000), 0);
  EXPECT_LT(myUnit::Length2P(boat.GetCenterPoint(), myPoint(900, 900)), 40);
  EXPECT_NE(boat.body->currentFrame(), heading);
}

TEST_F(ShipTest, AnIdleShipRocksBetweenTwoDegreesEitherWayOneHalfDegreeEveryFiveTicks) {
  Ship& boat = ship(M::cTanker, 900, 600);
  std::vector<double> angles;
  // A full swing from 0 to 2, to -2 and back takes 16 steps, or 80 ticks; the seventeenth sample
  // shows that the next swing starts the same way.
  for (int step = 0; step < 17; ++step) {
    tick(Ship::kRockPeriod);
    angles.push_back(boat.rockingAngle() / kDegree);
  }
  const std::vector<double> swing = {0.5, 1,    1.5, 2,    1.5, 1,    0.5, 0,  -0.5,
                                     -1,  -1.5, -2,  -1.5, -1,  -0.5, 0,   0.5};
  ASSERT_EQ(angles.size(), swing.size());
  for (std::size_t i = 0; i < swing.size(); ++i) EXPECT_NEAR(angles[i], swing[i], 1e-9) << i;
  EXPECT_DOUBLE_EQ(boat.rotation(), boat.rockingAngle());

  boat.AddOrder(nullptr, Order::FINDANDATTACK);
  const double held = boat.rockingAngle();
  // Forty ticks are eight rocking steps, which would take an idle ship from 0.5 to -0.5 degrees,
  // so an unchanged angle shows that the order stopped the rocking.
  tick(40);
  EXPECT_DOUBLE_EQ(boat.rockingAngle(), held);
}

// A parked warship rests between its rocking steps: the walk runs it on the ticks it rocks on,
// and on none between.
TEST_F(ShipTest, AParkedShipRestsBetweenItsRockingStepsAndRocksOnTheSameTicks) {
  Ship& boat = ship(M::cSimpleShip, 900, 600);
  tick(3);
  std::vector<int32_t> rocks;
  int resting = 0;
  double angle = boat.rockingAngle();
  // Any 40 ticks in a row hold eight multiples of 5, so the three ticks before the loop do not
  // change the expected count.
  for (int i = 0; i < 40; ++i) {
    tick();
    resting += boat.EventTime.resting();
    if (boat.rockingAngle() == angle) continue;
    rocks.push_back(boat.EventTime);
    angle = boat.rockingAngle();
  }
  EXPECT_EQ(rocks.size(), 8u);
  for (const int32_t at : rocks) EXPECT_EQ(at % Ship::kRockPeriod, 0) << at;
  // The flag is read after each tick, so the ship counts as resting even on the eight ticks that
  // rocked it.
  EXPECT_EQ(resting, 40);
}

TEST_F(ShipTest, ASinkingShipShowsItsWreckOneFrameEveryTwentyTicksAndThenLeaves) {
  Ship& boat = ship(M::cSimpleShip, 900, 600);
  tick();
  const int frames = boat.deadImage->numFrames();
  boat.AddOrder(nullptr, Order::DEAD);
  EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), SoundIds::S_hum_SHIP_death) != sounds.end());
  // A sinking ship takes no more moves; the order is refused on arrival, before any tick.
  boat.AddOrder(&boat, Order::MOVE, myPoint(900, 900));
  EXPECT_FALSE(boat.OrderExist(Order::MOVE));

  const mySeparateImage* hull = boat.body.get();
  // The hull disappears first, and the wreck's time is counted from that tick.
  ASSERT_GT(tickUntil([&] { return !hull->visible(); }, 2 * Ship::kSinkPeriod), 0);
  const int ticks = tickUntil([&] { return boat.Dead(); }, 1000);
  // With 4 wreck frames and a period of 20 the wait must be over 60 and at most 100 ticks, which
  // leaves a period of slack on either side of 80.
  EXPECT_GT(ticks, (frames - 1) * Ship::kSinkPeriod);
  EXPECT_LE(ticks, (frames + 1) * Ship::kSinkPeriod);
}

TEST_F(ShipTest, AShipWhoseTargetDiesInReachEndsItsAttackAndWatchesAgain) {
  Ship& boat = ship(M::cNShip, kShoreX + 100, 600);
  Soldier& enemy = target(kShoreX - 100, 600);
  boat.AddOrder(&enemy, Order::FIRE, enemy.GetCenterPoint());
  tick(3);
  ASSERT_TRUE(boat.OrderExist(Order::FIRE));
  // The watch is switched off by hand, so finding it on at the end shows that the finished attack
  // switched it on again.
  boat.EchoOFF();

  enemy.setDead(true);
  tick(2);
  EXPECT_FALSE(boat.OrderExist(Order::FIRE));
  EXPECT_TRUE(boat.Watching());
}

TEST_F(ShipTest, AShipWhoseTargetDiesOutOfReachSailsToItsLastPlaceFirst) {
  Ship& boat = ship(M::cTanker, 1100, 300);
  Ship& enemy = ship(M::cTanker, 1100, 900, 2);
  enemy.damageDestination = 0;
  boat.AddOrder(&enemy, Order::FIRE, enemy.GetCenterPoint());
  tick(2);
  enemy.setDead(true);
  tick(2);
  // The target lay 600 pixels away, so its death leaves the attack standing and the ship still has
  // to sail into reach.
  EXPECT_TRUE(boat.OrderExist(Order::FIRE));
  EXPECT_TRUE(boat.OrderExist(Order::FIREMOVE));

  EXPECT_GT(tickUntil([&] { return !boat.OrderExist(Order::FIRE); }, 3000), 0);
  EXPECT_LE(boat.LengtTo(enemy), boat.AttackDistance + 1);
}

TEST_F(ShipTest, TheBaseReloadGateLetsATankerStrikeOnceEveryNinetyOneTicks) {
  TankerUnit& tanker = ship<TankerUnit>(M::cTanker, 900, 600);
  Oil& patch = oil(880, 570);
  tick(20);
  std::vector<int> strokes;
  int before = patch.tiberiumHealth;
  tanker.AddOrder(&patch, Order::FIRE);
  for (int t = 1; t <= 300; ++t) {
    // A stroke shows as a change in the patch's health, and lastShot then gives its tick. A shot
    // needs more than AttackSpeed ticks since the last: with 90, a stroke at tick 100 is followed
    // by one at 191.
    tick();
    if (patch.tiberiumHealth != before) strokes.push_back(tanker.lastShot());
    before = patch.tiberiumHealth;
  }
  ASSERT_GE(strokes.size(), 3u);
  EXPECT_EQ(strokes[1] - strokes[0], tanker.AttackSpeed + 1);
  EXPECT_EQ(strokes[2] - strokes[1], tanker.AttackSpeed + 1);
}

TEST_F(ShipTest, ALaunchTurnHidesTheRingShowsTheHeadingAtOnceAndMakesEveryUnitLookAgain) {
  Ship& boat = ship(M::cSimpleShip, 900, 600);
  tick();
  const int version = myUnit::scrollVersion;
  EXPECT_TRUE(boat.TurnFactory(std::numbers::pi / 2));
  EXPECT_EQ(boat.body->currentFrame(),
            boat.body->Angle2Index(mySeparateImage::Angle(std::numbers::pi / 2)));
  // The shared version counts downwards, and one turn takes two off it.
  EXPECT_EQ(myUnit::scrollVersion, version - 2);
  // A ship may have no ring, so this is checked just when there is one.
  if (boat.circle) {
    EXPECT_FALSE(boat.circle->visible());
  }
}

}  // namespace

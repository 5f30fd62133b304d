/*
 * Checks the two siege engines, which share one class and differ by their data rows. An engine
 * turns its track towards its goal, and then either drives or swaps the track for an attack sprite
 * and winds up step by step until it shoots. The tests tick a small world and read the track
 * frame, the wind-up index and the engine's own EventTime after each tick. The remaining tests
 * cover crushing, destruction, repair and the way back to a waiting place.
 */
#include "Units/SiegeEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Engine/myCircle.h"
#include "Engine/myLife2.h"
#include "Engine/mySeparateImage.h"
#include "Units/MachineWorld.h"
#include "Units/SiegeEngineKinds.h"
#include "framework/Sound/SoundIds.h"

namespace {

TEST(SiegeEngineKindsTest, TwinsDifferOnlyInPeriodShotLooksAndDisplay) {
  const std::vector<SiegeEngineData>& rows = SiegeEngineKinds::All();
  // A fatal check, since the rows are then taken by position: the ballista first, the catapult
  // second.
  ASSERT_EQ(rows.size(), 2u);
  const SiegeEngineData& ballista = rows[0];
  const SiegeEngineData& catapult = rows[1];
  EXPECT_EQ(ballista.code, MemoryManager::cBallista);
  EXPECT_EQ(catapult.code, MemoryManager::cCatapult);
  // The same machine on the field.
  EXPECT_EQ(ballista.dx, catapult.dx);
  EXPECT_EQ(ballista.dy, catapult.dy);
  EXPECT_EQ(ballista.width, catapult.width);
  EXPECT_EQ(ballista.height, catapult.height);
  EXPECT_EQ(ballista.speed, catapult.speed);
  EXPECT_EQ(ballista.speedStep, catapult.speedStep);
  EXPECT_EQ(ballista.attackDistance, catapult.attackDistance);
  EXPECT_EQ(ballista.weight, catapult.weight);
  EXPECT_EQ(ballista.facts, catapult.facts);
  // What is meant to differ.
  EXPECT_EQ(ballista.attackSpeed, 90);
  EXPECT_EQ(catapult.attackSpeed, 45);
  EXPECT_EQ(ballista.fireFrames, 3);
  EXPECT_EQ(catapult.fireFrames, 4);
  EXPECT_EQ(ballista.projectile, MemoryManager::cBalistaLineBullet);
  EXPECT_EQ(catapult.projectile, MemoryManager::cCatapultCore);
  EXPECT_TRUE(ballista.directHit);
  EXPECT_FALSE(catapult.directHit);
  EXPECT_NE(ballista.ringDx, catapult.ringDx);
  EXPECT_NE(ballista.pivotAtMiddle, catapult.pivotAtMiddle);
  EXPECT_NE(ballista.sortDown, catapult.sortDown);
  EXPECT_NE(ballista.track, catapult.track);
}

class SiegeEngineTest : public MachineWorld {
 protected:
  // Places an engine by its centre, on side 1 unless told otherwise.
  SiegeEngine& machine(int32_t code, double cx, double cy, int32_t side = 1) {
    return place<SiegeEngine>(code, cx, cy, side);
  }
};

TEST_F(SiegeEngineTest, ATrackTurnsOnTheSpotFrameByFrameThenDrives) {
  SiegeEngine& ballista = machine(M::cBallista, 400, 400);
  // One tick lets the engine settle, so that the turn starts from frame 0, north.
  tick();
  ASSERT_EQ(ballista.trackBitmap->currentFrame(), 0);
  const myPoint start = ballista.GetCenterPoint();
  // Due south, two cells away: the track turns from north through west to south.
  ballista.AddOrderUser(nullptr, Order::MOVE, myPoint(400, 464));
  std::vector<int> frames;
  // Sixteen frames make a full circle, with 0 north, 4 east, 8 south and 12 west. South is eight
  // frames away either way, and the track goes down through 15. It turns one frame per tick, and
  // the centre must not move until frame 8 is reached on the eighth tick.
  for (int i = 0; i < 7; ++i) {
    tick();
    frames.push_back(ballista.trackBitmap->currentFrame());
    EXPECT_EQ(ballista.GetCenterPoint().x, start.x);
    EXPECT_EQ(ballista.GetCenterPoint().y, start.y);
  }
  EXPECT_EQ(frames, (std::vector<int>{15, 14, 13, 12, 11, 10, 9}));
  tick();
  EXPECT_EQ(ballista.trackBitmap->currentFrame(), 8);
  EXPECT_GT(ballista.GetCenterPoint().y, start.y);

  bool secondPhase = false;
  for (int i = 0; i < 100 && ballista.OrderExist(Order::MOVE); ++i) {
    tick();
    // The second track picture is visible only at times during the drive, so a single sighting is
    // remembered.
    secondPhase = secondPhase || ballista.trackBitmap2->visible();
  }
  EXPECT_FALSE(ballista.OrderExist(Order::MOVE));
  EXPECT_LT(myPoint::Length2P(ballista.GetCenterPoint(), myPoint(400, 464)), 2);
  EXPECT_TRUE(secondPhase);
}

struct AimCase {
  int32_t code;
  // One tick more than attackSpeed in the data row: 90 gives 91 for the ballista and 45 gives 46
  // for the catapult.
  int32_t period;  // ticks between two passes of the reload gate
  std::vector<int32_t> steps;
  int32_t projectile;
};

class SiegeEngineAimTest : public SiegeEngineTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(SiegeEngineAimTest, ASiegeEngineAimsThenWindsUpOneStepPerReloadAndShootsAtTheLast) {
  const AimCase& c = GetParam();
  SiegeEngine& engine = machine(c.code, 300, 600);
  Soldier& enemy = target(M::cSkeleton, 500, 600);
  tick();
  // Read before the order to fire, so that any later loss comes after it.
  const double health = enemy.myHealth.CurrentHealth;
  engine.AddOrderUser(&enemy, Order::FIRE, enemy.GetCenterPoint());
  // Facing east takes four frames, two per step: after the first step it neither shows its
  // attack sprite nor fires.
  tick();
  EXPECT_EQ(engine.trackBitmap->currentFrame(), 2);
  EXPECT_FALSE(engine.imageAttack->visible());
  tick();
  EXPECT_EQ(engine.trackBitmap->currentFrame(), 4);
  // Once the aim is reached the attack sprite replaces the track; the two are not shown together.
  EXPECT_TRUE(engine.imageAttack->visible());
  EXPECT_FALSE(engine.trackBitmap->visible());

  std::vector<int32_t> at, steps, frames, hits;
  int32_t index = engine.indexFire;
  double left = health;
  const std::size_t before = countOf(c.projectile);
  bool launched = false;
  // Runs until as many changes of indexFire are seen as expected. Seven steps of 46 ticks take
  // about 322 ticks and five of 91 about 455, so the bound of 1000 is reached only if the winding
  // stalls.
  while (steps.size() < c.steps.size() && engine.EventTime < 1000) {
    tick();
    // Remembered, because a projectile may be gone again before the loop ends.
    launched = launched || countOf(c.projectile) > before;
    if (engine.indexFire != index) {
      index = engine.indexFire;
      at.push_back(engine.EventTime);
      steps.push_back(index);
      frames.push_back(engine.imageAttack->currentFrame());
    }
    // The lowest health so far is kept, so each further loss is noted once with the tick at which
    // it was seen.
    if (enemy.myHealth.CurrentHealth < left) {
      left = enemy.myHealth.CurrentHealth;
      hits.push_back(engine.EventTime);
    }
  }
  EXPECT_EQ(steps, c.steps);
  // Only the distances between steps are checked; the first step depends on when aiming ended.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], c.period);
  // Heading 4 (east) holds the frames 4 x cycle to 4 x cycle + cycle - 1.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // For the ballista's last step this is 3 x 4 + 2 = 14, for the catapult's 4 x 4 + 3 = 19.
    EXPECT_EQ(frames[i], engine.data().fireFrames * 4 + steps[i]);
  }
  EXPECT_TRUE(launched);
  if (engine.data().directHit) {
    // The bolt's target is hit as it leaves, on each last step of the cycle.
    ASSERT_EQ(hits.size(), 2u);
    // The ballista's steps are 1, 2, 0, 1, 2, so its last step, 2, stands at positions 1 and 4.
    EXPECT_EQ(hits[0], at[1]);
    EXPECT_EQ(hits[1], at[4]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, SiegeEngineAimTest,
    ::testing::Values(
        AimCase{MemoryManager::cBallista, 91, {1, 2, 0, 1, 2}, MemoryManager::cBalistaLineBullet},
        AimCase{
            MemoryManager::cCatapult, 46, {1, 2, 3, 0, 1, 2, 3}, MemoryManager::cCatapultCore}));

// The side of the foot soldier in the machine's way, and whether it is crushed.
class SiegeEngineCrushTest : public SiegeEngineTest,
                             public ::testing::WithParamInterface<std::pair<int32_t, bool>> {};

// The soldier stands at x = 300 on the straight way from 200 to 420. In both cases the engine must
// get past 400, so an own soldier is spared without stopping it.
TEST_P(SiegeEngineCrushTest, ASiegeEngineCrushesAnEnemyFootSoldierInItsWayButNotAnOwnOne) {
  const auto [side, crushed] = GetParam();
  SiegeEngine& ballista = machine(M::cBallista, 200, 400);
  Soldier& foot = target(M::cWarrior, 300, 400, side);
  ballista.AddOrderUser(nullptr, Order::MOVE, myPoint(420, 400));
  for (int i = 0; i < 400 && ballista.OrderExist(Order::MOVE); ++i) tick();
  // Further ticks after the arrival, so that a crushed soldier has time to die.
  tick(60);
  EXPECT_EQ(foot.Dead(), crushed);
  // The crushing sound must be heard exactly when the soldier is crushed.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundIds::S_units_crush) > 0, crushed);
  EXPECT_GT(ballista.GetCenterPoint().x, 400);
}

INSTANTIATE_TEST_SUITE_P(Sides, SiegeEngineCrushTest,
                         ::testing::Values(std::pair{2, true}, std::pair{1, false}));

TEST_F(SiegeEngineTest, ADestroyedMachineLeavesOneCraterAndOneFireAndTakesNoMoreOrders) {
  SiegeEngine& catapult = machine(M::cCatapult, 400, 400, 2);
  tick();
  // The second order comes before any tick, and must not leave a second crater or fire.
  catapult.AddOrder(nullptr, Order::DEAD);
  catapult.AddOrder(nullptr, Order::DEAD);
  EXPECT_EQ(countOf(M::cCrater), 1u);
  EXPECT_EQ(countOf(M::cFire), 1u);
  // The order is refused at once, before the tick that marks the machine dead and takes it off the
  // list.
  catapult.AddOrder(nullptr, Order::MOVE, myPoint(600, 400));
  EXPECT_FALSE(catapult.OrderExist(Order::MOVE));
  tick();
  EXPECT_TRUE(catapult.Dead());
  EXPECT_FALSE(listed(catapult));
  EXPECT_EQ(countOf(M::cCrater), 1u);
}

// Nothing heals a machine: its repair order only shows the bar until it is whole.
TEST_F(SiegeEngineTest, ARepairOrderStaysWhileTheMachineIsDamagedAndEndsWhenWhole) {
  SiegeEngine& ballista = machine(M::cBallista, 400, 400);
  tick();
  ballista.SetCurrentHealth(ballista.myHealth.MaxHealth / 2);
  ballista.AddOrderUser(nullptr, Order::REPAIR);
  tick(300);
  EXPECT_TRUE(ballista.OrderExist(Order::REPAIR));
  EXPECT_DOUBLE_EQ(ballista.HealthPercentage(), 50);
  ASSERT_NE(ballista.circle->Life(), nullptr);

  ballista.SetCurrentHealth(ballista.myHealth.MaxHealth);
  // Whole again, the machine drops the order within three ticks and starts the timer that hides
  // the bar.
  tick(3);
  EXPECT_FALSE(ballista.OrderExist(Order::REPAIR));
  EXPECT_TRUE(ballista.OrderExist(Order::TIMER_HIDELIFE));
}

// How far the waiting place lies, and whether the machine drives back to it.
class SiegeEngineReturnTest : public SiegeEngineTest,
                              public ::testing::WithParamInterface<std::pair<double, bool>> {};

// The waiting place lies straight north, at y = 500 or y = 200. It is forgotten in both cases, but
// only the one 100 pixels away leads to a MOVE order; 400 is too far.
TEST_P(SiegeEngineReturnTest, AfterItsTargetDiesAMachineReturnsToANearWaitingPlaceOnly) {
  const auto [away, returns] = GetParam();
  SiegeEngine& ballista = machine(M::cBallista, 300, 600);
  Soldier& enemy = target(M::cSkeleton, 500, 600);
  tick();
  ballista.AddOrder(&enemy, Order::FIRE, enemy.GetCenterPoint());
  // Set after the order, so that it replaces whatever place the order may have noted.
  ballista.parkingPlace = myPoint(300, 600 - away);
  // Two ticks turn the engine east, so by the third it shows its attack sprite. The track has to
  // come back when the target is gone.
  tick(3);
  enemy.setDead(true);
  tick();
  EXPECT_FALSE(ballista.OrderExist(Order::FIRE));
  EXPECT_FALSE(ballista.parkingPlace);
  EXPECT_EQ(ballista.OrderExist(Order::MOVE), returns);
  EXPECT_TRUE(ballista.trackBitmap->visible());
  EXPECT_FALSE(ballista.imageAttack->visible());
}

INSTANTIATE_TEST_SUITE_P(Places, SiegeEngineReturnTest,
                         ::testing::Values(std::pair{100.0, true}, std::pair{400.0, false}));

}  // namespace

/*
 * Checks when, from where and under what hull heading the two kinds of warship fire, and the wake
 * and constants that tell the kinds apart. Shots are observed from outside, by counting the fire
 * sound or by collecting the stone cores in the world. The burst test lets the world tick under a
 * FIRE order, while the two tests after it call TryFire directly and so control each step of the
 * firing clock. A warship fires only with its side to the target, so most of the setup is about
 * the hull's heading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Units/ShipWorld.h"
#include "framework/Sound/SoundIds.h"

namespace {

using S = SoundIds;

class WarshipTest : public ShipWorld {
 protected:
  int shots() const {
    // The count runs over the whole test, so a shot shows as a rise between two readings.
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), S::S_weapons_GUN_TURRET_FIRE));
  }
  // The stone cores in the world, in the order they were added.
  std::vector<myUnit*> cores() const {
    // Cores from a direct TryFire call are found here without a tick in between, which the tests
    // below rely on.
    std::vector<myUnit*> found;
    for (myUnit* unit : world->unitList)
      if (unit->toString() == M::cCatapultCore) found.push_back(unit);
    return found;
  }
};

struct BurstCase {
  const char* name;
  int32_t code;
  // Counted from 1 at the first tick after the order. The last entry opens the second burst and
  // also ends the run.
  std::vector<int> shotTicks;
};

class WarshipBursts : public WarshipTest, public ::testing::WithParamInterface<BurstCase> {};

// The target lies due west, so the heading from it to the ship is 0 and the broadside heading a
// quarter turn on; the hull shows it from the start.
TEST_P(WarshipBursts, ANewWarshipOnTheBroadsideFiresItsBurstsOnTheTicksOfItsKind) {
  // The two x arguments lie 300 apart, within the AttackDistance of both kinds, 400 and 350, so
  // the ship need not sail closer first.
  Warship& warship = ship<Warship>(GetParam().code, kShoreX + 200, 600);
  Soldier& enemy = target(kShoreX - 100, 600);
  tick();
  warship.body->ShowAngle(std::numbers::pi / 2);
  warship.AddOrder(&enemy, Order::FIRE, enemy.GetCenterPoint());
  std::vector<int> fired;
  for (int t = 1; t <= GetParam().shotTicks.back(); ++t) {
    const int before = shots();
    tick();
    if (shots() > before) fired.push_back(t);
  }
  EXPECT_EQ(fired, GetParam().shotTicks);
}

// cSimpleShip leaves 15 ticks between the shots of a burst and cNShip 5. Both start the next burst
// 81 ticks after the third shot: 31 + 81 = 112 and 11 + 81 = 92.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WarshipBursts,
    ::testing::Values(BurstCase{"SimpleShip", MemoryManager::cSimpleShip, {1, 16, 31, 112}},
                      BurstCase{"NShip", MemoryManager::cNShip, {1, 6, 11, 92}}),
    [](const auto& info) { return info.param.name; });

TEST_F(WarshipTest, ABurstStartsFromTheMiddleThenTheBowThenTheStern) {
  Warship& warship = ship<Warship>(M::cSimpleShip, kShoreX + 200, 600);
  tick();
  const double angle = 0;
  warship.body->ShowAngle(angle + std::numbers::pi / 2);
  const myPoint centre = warship.GetCenterPoint();
  const myPoint aim(kShoreX - 100, 600);
  // Direct calls stand in for ticks, so the ship does not sail and centre stays right. The shots
  // fall on calls 1, 16 and 31, and stopping there gives exactly three cores.
  for (int i = 0; i < 31; ++i) warship.TryFire(centre, aim, nullptr, angle, 300);
  const std::vector<myUnit*> made = cores();
  ASSERT_EQ(made.size(), 3u);
  // Hull heading pi/2 sails north: the bow is up, the stern down.
  const std::vector<myPoint> from = {centre, myPoint(centre.x, centre.y - 20),
                                     myPoint(centre.x, centre.y + 20)};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(made[i]->x(), from[i].x, 1) << i;
    EXPECT_NEAR(made[i]->y(), from[i].y, 1) << i;
    EXPECT_EQ(made[i]->ownerUnit.get(), &warship);
  }
}

TEST_F(WarshipTest, NoBroadsideTickCountsWhileTheHullStillTurns) {
  Warship& warship = ship<Warship>(M::cSimpleShip, kShoreX + 200, 600);
  tick();
  // The angle 0 passed below wants the hull at pi / 2, so this start is as far from the broadside
  // as it can be.
  warship.body->ShowAngle(-std::numbers::pi / 2);
  const myPoint centre = warship.GetCenterPoint();
  // Half a turn of a hull of 16 headings.
  int calls = 0;
  while (cores().empty()) {
    warship.TryFire(centre, myPoint(0, 600), nullptr, 0, 300);
    // As long as no core is out, indexFire has to stay at kReload, so turning uses up none of the
    // burst's timing.
    if (cores().empty()) {
      EXPECT_EQ(warship.indexFire, Warship::kReload);
    }
    // Keeps the loop from running forever if the hull never comes round.
    ASSERT_LT(++calls, 20);
  }
  // Half of 16 headings is 8; fewer calls would mean that the hull skipped some.
  EXPECT_GE(calls, 8);
}

TEST_F(WarshipTest, TheHumanWarshipLeavesAWakeWhileItSailsAndHidesItWhenItArrives) {
  Warship& human = ship<Warship>(M::cSimpleShip, 900, 300);
  Warship& necro = ship<Warship>(M::cNShip, 1100, 300);
  tick();
  ASSERT_NE(human.wake(), nullptr);
  EXPECT_EQ(necro.wake(), nullptr);
  EXPECT_FALSE(human.wake()->visible());
  human.AddOrder(&human, Order::MOVE, myPoint(900, 700));
  tick(25);
  EXPECT_TRUE(human.wake()->visible());
  // The wake has three frames for each hull frame. Hull frame 8, for example, goes with the wake
  // frames 24 to 26, and the integer division drops which of the three is showing.
  EXPECT_EQ(human.wake()->currentFrame() / 3, human.body->currentFrame());
  EXPECT_GT(tickUntil([&] { return !human.OrderExist(Order::MOVE); }, 2000), 0);
  EXPECT_FALSE(human.wake()->visible());
}

TEST_F(WarshipTest, TheKindsCarryTheirConstantsAndSounds) {
  Warship& human = ship<Warship>(M::cSimpleShip, 900, 300);
  Warship& necro = ship<Warship>(M::cNShip, 1100, 300);
  EXPECT_EQ(human.AttackDistance, 400);
  EXPECT_EQ(necro.AttackDistance, 350);
  EXPECT_EQ(human.damageDestination, 1);
  EXPECT_EQ(human.soundDeath, S::S_hum_SHIP_death);
  EXPECT_EQ(human.sYes_sir, S::S_hum_SIMPLE_what);
  EXPECT_EQ(necro.sYes_sir, S::S_necr_SIMPLE_what);
  EXPECT_EQ(human.sReady, S::S_hum_SIMPLE_ready);
  EXPECT_EQ(necro.sReady, S::S_necr_SIMPLE_ready);
  EXPECT_EQ(human.soundMoveOut, S::S_hum_SIMPLE_move);
  EXPECT_EQ(necro.soundAttack, S::S_necr_SIMPLE_attack);
  EXPECT_EQ(human.GetLayer(), 2);
  EXPECT_EQ(human.GetCenterPoint().x - human.x(), 16);
}

}  // namespace

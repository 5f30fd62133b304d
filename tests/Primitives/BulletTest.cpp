/*
 * Fires catapult cores at test units and checks whom the blast hurts, how much, and when it stops
 * killing. A core gets a FIRE order with a point, flies there as the world ticks, does its damage
 * on landing and leaves the top layer, which is the sign the tests wait for. The shooter's side
 * decides who is spared, and a limit on kills ends the damage early, so the order in which units
 * are placed matters.
 */
#include "Primitives/Bullet.h"

#include <gtest/gtest.h>

#include "Units/Bullets/BulletWorld.h"

namespace {

// The stone core's weapon: 50 per cent against light soldiers, falling to nothing at 100 px.
constexpr double kCoreShare = 50;
constexpr double kReach = 100;

// Most tests place units around (300, 300), call blast and read the health that is left.
class BulletTest : public BulletWorld {
 protected:
  // A core that lands with its centre on (tx, ty), fired by `shooter`, run until it has left the
  // map. Its last point is 5 px up and left of the aim, since a core ends up to a step short and
  // blasts around its own centre.
  Bullet* blast(double tx, double ty, myUnit* shooter) {
    // The core starts straight above its aim: for (300, 300) it flies from (295, 115) down to
    // (295, 300).
    const double x = tx - 5, y = ty - 185;
    tx -= 5;
    Bullet* core = shooter
                       ? Bullet::Launch(MemoryManager::cCatapultCore, *shooter, {x, y}, {tx, ty})
                       : launchWithoutOwner(x, y, tx, ty);
    // Ends after 200 ticks even if the core never leaves, so that a failure shows in the checks
    // and not as a hang.
    for (int i = 0; i < 200 && inTopLayer(*core); ++i) ticks(1);
    return core;
  }

  Bullet* launchWithoutOwner(double x, double y, double tx, double ty) {
    auto made = MemoryManager::CreateUnit(MemoryManager::cCatapultCore, x, y);
    // The order goes in before the core enters the world, so it has its target from its first
    // tick.
    made->AddOrder(made.get(), Order::FIRE, myPoint(tx, ty));
    world->AddObject(made);
    return static_cast<Bullet*>(made.get());
  }

  // Each call places another unit of side 2, about 424 px from (300, 300) and so out of the blast.
  TestUnit& shooter() { return place("shooter", 600, 600, 2); }
};

TEST_F(BulletTest, BlastDamageFallsWithTheDistanceFromTheImpactPoint) {
  const double distances[] = {0, 20, 50, 99, kReach, 120, 149};
  std::vector<TestUnit*> units;
  // One blast per distance, so that the kill cap plays no part.
  for (double d : distances) {
    SCOPED_TRACE(d);
    TestUnit& unit = place("u", 300 + d, 300, 3);
    blast(300, 300, &shooter());
    // At 20 px the damage is 50 * (1 - 0.2) = 40 and leaves 60; at 99 px it is 0.5. From 100 px on
    // the unit keeps its 100.
    const double expected = d <= kReach ? 100 - kCoreShare * (1 - d / kReach) : 100;
    EXPECT_DOUBLE_EQ(unit.myHealth.CurrentHealth, expected);
    // Takes the unit out of the following blasts, which land on the same point.
    unit.setDead(true);
  }
}

TEST_F(BulletTest, BlastSparesSideMinusOneAndTheShootersSideOnly) {
  // The four units share one point, so their sides alone make the difference. The one called ally
  // is hurt like the enemy.
  TestUnit& own = place("own", 300, 300, 2);
  TestUnit& neutral = place("neutral", 300, 300, -1);
  TestUnit& ally = place("ally", 300, 300, 4);
  TestUnit& enemy = place("enemy", 300, 300, 3);
  blast(300, 300, &shooter());
  EXPECT_EQ(own.myHealth.CurrentHealth, 100);
  EXPECT_EQ(neutral.myHealth.CurrentHealth, 100);
  EXPECT_EQ(ally.myHealth.CurrentHealth, 50);
  EXPECT_EQ(enemy.myHealth.CurrentHealth, 50);

  // Without an owner only side -1 is spared.
  blast(300, 300, nullptr);
  EXPECT_EQ(own.myHealth.CurrentHealth, 50);
  EXPECT_EQ(neutral.myHealth.CurrentHealth, 100);
}

TEST_F(BulletTest, ShootersSideStaysSparedAfterTheShooterDied) {
  TestUnit& own = place("own", 300, 300, 2);
  TestUnit& gunner = shooter();
  Bullet* core = Bullet::Launch(MemoryManager::cCatapultCore, gunner, {300, 100}, {300, 300});
  // Dies while the core is in the air, so the core cannot depend on a living shooter to know whom
  // to spare.
  gunner.setDead(true);
  for (int i = 0; i < 200 && inTopLayer(*core); ++i) ticks(1);
  EXPECT_EQ(own.myHealth.CurrentHealth, 100);
}

TEST_F(BulletTest, KillCapAllowsOneMoreKillThanDeadCountMax) {
  TestUnit* units[3];
  for (int i = 0; i < 3; ++i) {
    // All three are in reach and would die of the hit. They are struck in the order of placing,
    // which the checks below rely on.
    units[i] = &place("u" + std::to_string(i), 300, 300 + i, 3);
    units[i]->SetCurrentHealth(1);
  }
  blast(300, 300, &shooter());
  EXPECT_TRUE(units[0]->OrderExist(Order::DEAD));
  EXPECT_TRUE(units[1]->OrderExist(Order::DEAD));
  EXPECT_EQ(units[2]->myHealth.CurrentHealth, 1) << "after the cap nothing is damaged";
}

TEST_F(BulletTest, DyingObjectsDoNotUseUpTheKillCap) {
  for (int i = 0; i < 2; ++i) {
    TestUnit& dying = place("dying" + std::to_string(i), 300, 300, 3);
    dying.SetCurrentHealth(0);
    // Already dying but still in the world. If these two counted as kills, the limit would be
    // reached and the next two units would live.
    dying.AddOrder(&dying, Order::DEAD);
  }
  TestUnit& first = place("first", 300, 301, 3);
  TestUnit& second = place("second", 300, 302, 3);
  first.SetCurrentHealth(1);
  second.SetCurrentHealth(1);
  blast(300, 300, &shooter());
  EXPECT_TRUE(first.OrderExist(Order::DEAD));
  EXPECT_TRUE(second.OrderExist(Order::DEAD));
}

TEST_F(BulletTest, SurvivorsNeverCountTowardsTheCap) {
  std::vector<TestUnit*> units;
  for (int i = 0; i < 8; ++i) {
    units.push_back(&place("u" + std::to_string(i), 300, 300, 3));
    // The five healthy units are struck first and survive; the last three would die, but the limit
    // lets two of them.
    if (i >= 5) units.back()->SetCurrentHealth(1);
  }
  blast(300, 300, &shooter());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(units[i]->myHealth.CurrentHealth, 50);
  EXPECT_TRUE(units[5]->OrderExist(Order::DEAD));
  EXPECT_TRUE(units[6]->OrderExist(Order::DEAD));
  EXPECT_EQ(units[7]->myHealth.CurrentHealth, 1);
}

TEST_F(BulletTest, AnObjectInTheTallLayerIsHitOncePerBlast) {
  TestUnit& tall = place("tall", 300, 300, 3, WARWorld::LAYER3);
  blast(300, 300, &shooter());
  // A second hit would leave 0.
  EXPECT_EQ(tall.myHealth.CurrentHealth, 50);
}

TEST_F(BulletTest, FireWithoutAPointLeavesWithoutEffect) {
  TestUnit& enemy = place("enemy", 300, 300, 3);
  auto core = MemoryManager::CreateUnit(MemoryManager::cCatapultCore, 300, 300);
  core->AddOrder(core.get(), Order::FIRE);
  world->AddObject(core, &shooter());
  ticks(1);
  EXPECT_FALSE(inTopLayer(*core));
  // Waits on, in case a blast comes late.
  ticks(20);
  EXPECT_EQ(enemy.myHealth.CurrentHealth, 100);
}

TEST_F(BulletTest, ProjectilesAreNeverSavedNorListed) {
  Bullet* core = Bullet::Launch(MemoryManager::cCatapultCore, shooter(), {100, 100}, {300, 100});
  ASSERT_NE(core, nullptr);
  EXPECT_FALSE(core->GetXMLState());
  EXPECT_FALSE(core->serverNeeded);
  // Stays -1 although the shooter is of side 2.
  EXPECT_EQ(core->IdCommand, -1);
  // Looks within 50 px of where the core has just started, so an empty answer is not a matter of
  // distance.
  EXPECT_TRUE(world->GetUnitsArountType(31, nullptr, myPoint(105, 105), 50, -1).empty());
}

}  // namespace

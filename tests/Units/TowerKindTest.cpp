/*
 * Checks the six tower kinds in two ways: by running them against standing targets in a headless
 * world, and by comparing their table rows. A firing test places a tower, then a target, and ticks
 * the world while it watches the target's health, the launched projectiles, the fire counter or
 * the sprites. Timing is counted in attack steps, one every AttackSpeed ticks, with three steps
 * from shot to shot. The order of placing matters, since a finished tower takes a target in reach
 * as soon as that target is placed.
 */
#include "Units/TowerKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/WeaponDamage.h"
#include "Engine/mySeparateImage.h"
#include "Units/Humans/Tower.h"
#include "Units/Humans/Tower2.h"
#include "Units/Humans/Tower3.h"
#include "Units/Necr/Ntower.h"
#include "Units/Necr/Ntower2.h"
#include "Units/Necr/Ntower3.h"
#include "Units/TowerWorld.h"
#include "Units/UnitSettings.h"
#include "support/ReadBackFinished.h"

namespace {

using M = MemoryManager;
using Shot = TowerData::Shot;

class TowerKindTest : public TowerWorld {
 protected:
  // The tower's ticks on which the target lost health, over at most `ticks` ticks or until the
  // target is dying.
  std::vector<int32_t> hits(const myUnit& shooter, const myUnit& target, int ticks) {
    std::vector<int32_t> seen;
    double health = target.myHealth.CurrentHealth;
    // Death is tested before each tick, so the hit that kills is still recorded and the list
    // length equals the number of shots that did damage.
    for (int i = 0; i < ticks && !target.OrderExist(Order::DEAD) && !target.Dead(); ++i) {
      tick();
      if (target.myHealth.CurrentHealth == health) continue;
      // The time is the shooter's own EventTime, not the loop index, so callers can compare it
      // directly with multiples of AttackSpeed.
      seen.push_back(shooter.EventTime);
      health = target.myHealth.CurrentHealth;
    }
    return seen;
  }
  int projectiles(int32_t code, const myUnit& owner) const {
    int n = 0;
    for (const myUnit* unit : world->unitList) {
      // Each match adds one. The owner test keeps out the shots of other towers, and dead
      // projectiles that are still listed do not count.
      n += unit->toString() == code && unit->ownerUnit.get() == &owner && !unit->Dead();
    }
    return n;
  }
};

// The shots a weapon needs to bring a full unit below one per cent of its health.
int shotsToKill(int32_t weapon, const myUnit& target) {
  const WeaponDamage& record = UnitSettings::GetWeapon(weapon, 1);
  const double perShot = record.baseDamage / 100 * *record.PercentAgainst(target.TypeArmor());
  const double maximum = target.myHealth.MaxHealth;
  int shots = 0;
  // Health is taken as a percentage of the maximum, and a shot is counted while at least one per
  // cent is left. With 60 health and 20 a shot it goes 60, 40, 20, 0, which is three shots. The
  // damage per shot must be above zero or the loop would not end.
  for (double health = maximum; 100 / maximum * health >= 1; health -= perShot) ++shots;
  return shots;
}

TEST_F(TowerKindTest, AnArrowTowerKillsAWarriorInTheShotsTheWeaponTableGivesOneEvery54Ticks) {
  TowerKind& arrows = tower(M::cTower2, 100, 300);
  const myPoint centre = arrows.GetCenterPoint();
  Soldier& skeleton = target(M::cSkeleton, centre.x + 200, centre.y);
  // No tick has run since the target was placed, so the tower took it on during the placing
  // itself.
  ASSERT_EQ(targetOf(arrows), &skeleton);
  const int shots = shotsToKill(M::cTower2, skeleton);
  ASSERT_EQ(shots, 4);
  const std::vector<int32_t> seen = hits(arrows, skeleton, 1000);
  ASSERT_EQ(static_cast<int>(seen.size()), shots);
  EXPECT_TRUE(skeleton.OrderExist(Order::DEAD) || skeleton.Dead());
  // With an AttackSpeed of 18, three steps make 54 ticks. The loop below also wants each hit on a
  // multiple of 18, so the damage falls on the tower's own attack step and does not wait for an
  // arrow to arrive.
  const int32_t period = 3 * arrows.AttackSpeed;
  ASSERT_EQ(period, 54);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i] % arrows.AttackSpeed, 0) << i;
    if (i > 0) EXPECT_EQ(seen[i] - seen[i - 1], period) << i;
  }
}

TEST_F(TowerKindTest, ANewGunTowerShootsOnItsSecondAttackStepAndThenEveryThird) {
  TowerKind& gun = tower(M::cNtower2, 100, 300, 2);
  const myPoint centre = gun.GetCenterPoint();
  Soldier& warrior = target(M::cWarrior, centre.x + 200, centre.y, 1);
  const std::vector<int32_t> seen = hits(gun, warrior, 200);
  ASSERT_GE(seen.size(), 2u);
  // The gun shoots on attack steps 2, 5 and so on. It shares the arrow tower's AttackSpeed of 18,
  // so the first two hits come at ticks 36 and 90.
  EXPECT_EQ(seen[0], 2 * gun.AttackSpeed);
  EXPECT_EQ(seen[1] - seen[0], 3 * gun.AttackSpeed);
  // The shell flies from the tower's centre; the fire sequence plays from the first shot.
  ASSERT_NE(gun.fireSprite(), nullptr);
  EXPECT_TRUE(gun.fireSprite()->visible());
  EXPECT_TRUE(gun.fireSprite()->isPlaying());
}

TEST_F(TowerKindTest, AStoneCoreOrAFireballDealsNothingWithTheShot) {
  // Far apart, so that the first one's core lands nowhere near the second.
  for (const auto& [code, y] : {std::pair{M::cTower3, 100}, std::pair{M::cNtower3, 800}}) {
    TowerKind& shooter = tower(code, 100, y, 2);
    const myPoint centre = shooter.GetCenterPoint();
    Soldier& warrior = target(M::cWarrior, centre.x + 200, centre.y, 1);
    const double full = warrior.myHealth.CurrentHealth;
    int launched = 0;
    // Stops on the first tick that shows a projectile, so the health check below runs while it is
    // still on its way. Any loss by then would have come from the shot itself.
    for (int i = 0; i < 200 && launched == 0; ++i) {
      tick();
      launched = projectiles(shooter.data().projectile, shooter);
    }
    EXPECT_EQ(launched, 1) << shooter.data().name;
    EXPECT_EQ(warrior.myHealth.CurrentHealth, full) << shooter.data().name;
    // Both units are removed before the next round, so that the old tower cannot fire at the new
    // warrior and the new tower cannot pick the old one.
    shooter.AddOrder(&shooter, Order::DEAD);
    warrior.setDead(true);
    tick();
  }
}

// The turret's fire sequence holds three frames for each pair of turret frames.
TEST_F(TowerKindTest, TheTurretFacesTheTargetBeforeItFiresAndShowsTheShotOfItsHeading) {
  TowerKind& arrows = tower(M::cTower2, 100, 300);
  ASSERT_NE(arrows.workSprite(), nullptr);
  ASSERT_NE(arrows.fireSprite(), nullptr);
  EXPECT_TRUE(arrows.workSprite()->isPlaying());
  EXPECT_FALSE(arrows.fireSprite()->visible());
  const myPoint centre = arrows.GetCenterPoint();
  Soldier& skeleton = target(M::cSkeleton, centre.x, centre.y + 250);
  // The sweep stops as soon as the target is taken, before any tick; from then on the turret has
  // to turn to the target's heading.
  EXPECT_FALSE(arrows.workSprite()->isPlaying());
  const myPoint aim = skeleton.GetCenterPoint();
  // The expected frame can be worked out before the turret moves because the target stands still.
  // The differences run from the target to the tower, so a target 250 pixels below gives about 0
  // across and -250 down.
  const int facing = arrows.workSprite()->Angle2Index(
      mySeparateImage::Angle(std::atan2(centre.y - aim.y, centre.x - aim.x)) +
      mySeparateImage::PI_d_18);
  for (int i = 0; i < 200 && arrows.fireCounter() == 0; ++i) {
    tick();
    // The counter is read again because this tick may have fired the first shot, which is when the
    // fire sprite is allowed to appear.
    if (arrows.fireCounter() == 0) EXPECT_FALSE(arrows.fireSprite()->visible());
  }
  EXPECT_TRUE(arrows.turretReady());
  EXPECT_EQ(arrows.workSprite()->currentFrame(), facing);
  EXPECT_TRUE(arrows.fireSprite()->visible());
  EXPECT_FALSE(arrows.workSprite()->visible());
  // Whole-number division gives both headings of a pair the same start: 6 and 7 both begin at
  // frame 9. The fire counter then picks the frame within the three, so a counter of 1 shows frame
  // 10.
  EXPECT_EQ(arrows.fireSprite()->currentFrame(), facing / 2 * 3 + arrows.fireCounter());
}

// A finished tower read back from a save skips its completion: it must still watch, turn and shoot.
TEST_F(TowerKindTest, ATurretTowerReadBackFromASaveWatchesTurnsAndShootsAsABuiltOne) {
  // Built by hand because tower() would call OnBuild, and this test has to reach the finished
  // state without it.
  auto made = MemoryManager::CreateUnit(M::cTower2, 100, 300, 1);
  world->AddObject(made);
  auto& arrows = dynamic_cast<TowerKind&>(*made);
  readBackFinished(arrows);
  ASSERT_NE(arrows.workSprite(), nullptr);
  ASSERT_NE(arrows.fireSprite(), nullptr);
  EXPECT_TRUE(arrows.workSprite()->isPlaying());
  const myPoint centre = arrows.GetCenterPoint();
  target(M::cSkeleton, centre.x, centre.y + 250);
  for (int i = 0; i < 200 && arrows.fireCounter() == 0; ++i) tick();
  EXPECT_TRUE(arrows.turretReady());
  EXPECT_GT(arrows.fireCounter(), 0);
}

TEST_F(TowerKindTest, AnyFireOrderStopsTheTurretsSweepWhichResumesWhenTheTargetIsDropped) {
  TowerKind& arrows = tower(M::cTower2, 100, 300);
  const myPoint centre = arrows.GetCenterPoint();
  Soldier& far = target(M::cSkeleton, centre.x + 400, centre.y);
  // At 400 pixels the target is outside the reach of 350, so the order is refused, yet the sweep
  // must stop all the same.
  arrows.AddOrder(&far, Order::FIRE, far.GetCenterPoint());
  EXPECT_FALSE(arrows.OrderExist(Order::FIRE));
  EXPECT_FALSE(arrows.workSprite()->isPlaying());
  moveCentre(far, centre.x + 300, centre.y);
  arrows.AddOrder(&far, Order::FIRE, far.GetCenterPoint());
  ASSERT_TRUE(arrows.OrderExist(Order::FIRE));
  for (int i = 0; i < 200 && !arrows.fireSprite()->visible(); ++i) tick();
  ASSERT_TRUE(arrows.fireSprite()->visible());
  // 500 pixels is past the keeping distance of 420. The order has to go within two ticks, well
  // short of the 18 of an attack step, and the work sprite takes over from the fire sprite again.
  moveCentre(far, centre.x + 500, centre.y);
  tick(2);
  EXPECT_FALSE(arrows.OrderExist(Order::FIRE));
  EXPECT_FALSE(arrows.fireSprite()->visible());
  EXPECT_TRUE(arrows.workSprite()->visible());
  EXPECT_TRUE(arrows.workSprite()->isPlaying());
  // A new target finds the tower still ready: only a dead target clears it.
  EXPECT_TRUE(arrows.turretReady());
}

TEST_F(TowerKindTest, BeforeConstructionEndsATurretTowerNeverShootsButTheOthersDo) {
  struct Case {
    int32_t code;
    bool shoots;
  };
  for (const Case& c : {Case{M::cTower2, false}, Case{M::cTower3, false}, Case{M::cNtower2, true},
                        Case{M::cNtower3, true}}) {
    TowerKind& site = tower(c.code, 100, 300, 2, false);
    // An unfinished tower watches no cells, so it does not find the warrior by itself. The fire
    // order has to be given by hand, and it is accepted even by the turret towers that will not
    // shoot.
    EXPECT_TRUE(site.watchedCells().empty());
    const myPoint centre = site.GetCenterPoint();
    Soldier& warrior = target(M::cWarrior, centre.x + 200, centre.y, 1);
    EXPECT_FALSE(site.OrderExist(Order::FIRE));
    site.AddOrder(&warrior, Order::FIRE, warrior.GetCenterPoint());
    ASSERT_TRUE(site.OrderExist(Order::FIRE));
    // A new tower launches on its second attack step.
    tick(2 * site.AttackSpeed);
    EXPECT_EQ(site.fireCounter(), c.shoots ? 2 : 0) << site.data().name;
    // All cases use the same spot, so the site and its target are cleared away before the next one
    // is placed.
    site.AddOrder(&site, Order::DEAD);
    warrior.setDead(true);
    tick();
  }
}

// The reach is measured centre to centre; the turret towers and the gun tower keep a target
// until it walks 1.2 reaches away, the others drop it beyond the reach itself.
class TowerReachTest : public TowerKindTest, public testing::WithParamInterface<int32_t> {};

TEST_P(TowerReachTest, RefusesBeyondTheReachAndKeepsATargetToItsKeepingDistance) {
  TowerKind& shooter = tower(GetParam(), 100, 300);
  const myPoint centre = shooter.GetCenterPoint();
  ASSERT_EQ(shooter.AttackDistance, 350);
  // 420 is 1.2 times the reach of 350. A tower that is neither a turret nor a shell gun keeps its
  // target to 350 only.
  const double keeps = shooter.data().turret() || shooter.data().shot == Shot::Shell ? 420 : 350;
  Soldier& skeleton = target(M::cSkeleton, centre.x + 351, centre.y);
  EXPECT_FALSE(shooter.OrderExist(Order::FIRE));
  shooter.AddOrder(&skeleton, Order::FIRE, skeleton.GetCenterPoint());
  EXPECT_FALSE(shooter.OrderExist(Order::FIRE));
  // Both limits are inclusive: 351 was refused and 350 is accepted, and below a target at exactly
  // the keeping distance stays while one pixel more loses it.
  moveCentre(skeleton, centre.x + 350, centre.y);
  shooter.AddOrder(&skeleton, Order::FIRE, skeleton.GetCenterPoint());
  ASSERT_TRUE(shooter.OrderExist(Order::FIRE));
  moveCentre(skeleton, centre.x + keeps, centre.y);
  tick(2 * shooter.AttackSpeed);
  EXPECT_EQ(targetOf(shooter), &skeleton);
  moveCentre(skeleton, centre.x + keeps + 1, centre.y);
  tick(shooter.AttackSpeed);
  EXPECT_FALSE(shooter.OrderExist(Order::FIRE));
}

// The row's name becomes part of the test's name, so it must be unique among these values and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shooters, TowerReachTest,
                         testing::Values(M::cTower2, M::cNtower2, M::cNtower3),
                         [](const testing::TestParamInfo<int32_t>& info) {
                           return std::string(TowerKinds::Row(info.param).name);
                         });

TEST_F(TowerKindTest, EveryTowerIsMadeByTheFactoryFromItsRowAndStandsInTheTallLayer) {
  std::set<int32_t> codes;
  for (const TowerData& row : TowerKinds::All()) {
    // The insertion reports false for a code that is already in the set, which catches two rows
    // sharing one code.
    EXPECT_TRUE(codes.insert(row.code).second) << row.name;
    auto made = MemoryManager::CreateUnit(row.code, 100, 100, 1);
    auto* kind = dynamic_cast<TowerKind*>(made.get());
    ASSERT_NE(kind, nullptr) << row.name;
    // Addresses are compared, so the tower must refer to the table's own row and not to a copy
    // with equal values.
    EXPECT_EQ(&kind->data(), &row);
    EXPECT_EQ(kind->toString(), row.code);
    EXPECT_EQ(kind->GetLayer(), WARWorld::LAYER3);
    EXPECT_EQ(kind->damageDestination, WARWorld::LAYER1 | WARWorld::LAYER3);
    EXPECT_TRUE(kind->myTransparent);
    EXPECT_EQ(kind->Speed, row.speed);
    EXPECT_EQ(kind->AttackSpeed, row.attackSpeed);
    EXPECT_EQ(kind->AttackDistance, row.attackDistance);
    for (int32_t id = 0; id <= 5; ++id) {
      // Colours exist for ids 1 to 4. The loop also tries 0 and 5, one past each end, which must
      // give null.
      EXPECT_EQ(kind->GetBuildingColor(id) != nullptr, id >= 1 && id <= 4) << row.name << id;
    }
  }
  EXPECT_EQ(codes.size(), 6u);
  // The leaves are their rows.
  EXPECT_EQ(Tower(0, 0, 1).data().code, M::cTower);
  EXPECT_EQ(Tower2(0, 0, 1).data().code, M::cTower2);
  EXPECT_EQ(Tower3(0, 0, 1).data().code, M::cTower3);
  EXPECT_EQ(Ntower(0, 0, 2).data().code, M::cNtower);
  EXPECT_EQ(Ntower2(0, 0, 2).data().code, M::cNtower2);
  EXPECT_EQ(Ntower3(0, 0, 2).data().code, M::cNtower3);
}

// The fields in which two rows differ.
std::set<std::string> differences(const TowerData& a, const TowerData& b) {
  std::set<std::string> found;
  // A field is compared only if it is noted here, so one added to TowerData needs its own line or
  // the twin tests will not see it differ.
  auto note = [&](const char* field, bool differs) {
    if (differs) found.insert(field);
  };
  // Wrapping one side in a string compares the text; two plain character pointers would be
  // compared by address.
  note("name", std::string(a.name) != b.name);
  note("code", a.code != b.code);
  note("make", a.make != b.make);
  note("facts", a.facts != b.facts);
  note("box", a.dx != b.dx || a.dy != b.dy || a.width != b.width || a.height != b.height);
  note("speed", a.speed != b.speed);
  note("attackSpeed", a.attackSpeed != b.attackSpeed);
  note("attackDistance", a.attackDistance != b.attackDistance);
  note("shot", a.shot != b.shot);
  note("projectile", a.projectile != b.projectile);
  note("construction", a.construction != b.construction);
  note("work", a.work != b.work);
  note("fire", a.fire != b.fire);
  note("fireFps", a.fireFps != b.fireFps);
  note("overlayOverWork", a.overlayOverWork != b.overlayOverWork);
  note("damage", std::string(a.damage) != b.damage);
  // Several differing colours still leave a single entry, because the result is a set.
  for (std::size_t i = 0; i < a.colours.size(); ++i)
    note("colours", std::string(a.colours[i]) != b.colours[i]);
  return found;
}

TEST(TowerKindsTable, TwinsDifferOnlyWhereTheyAreMeantTo) {
  const std::set<std::string> art = {"name",         "code", "make",   "box",
                                     "construction", "work", "damage", "colours"};
  // Works on a copy, so the extra fields of one pair do not leak into the next.
  auto with = [&](std::initializer_list<const char*> more) {
    std::set<std::string> fields = art;
    fields.insert(more.begin(), more.end());
    return fields;
  };
  struct Pair {
    int32_t human;
    int32_t necromant;
    std::set<std::string> differ;
  };
  // The guard towers: the Necromant one watches the base's reach, and only the Human one takes
  // a garrison. The second towers: a turret
  // with bolts against a gun without one. The third: a turret with stone cores against a
  // fireball tower whose overlay lies above its work animation.
  for (const Pair& pair : {
           Pair{M::cTower, M::cNtower, with({"attackDistance", "facts"})},
           Pair{M::cTower2, M::cNtower2, with({"shot", "projectile", "fire", "fireFps"})},
           Pair{M::cTower3, M::cNtower3, with({"shot", "projectile", "fire", "overlayOverWork"})},
       }) {
    // The sets must be equal, so the test fails both when an unlisted field differs and when a
    // listed one has become the same.
    EXPECT_EQ(differences(TowerKinds::Row(pair.human), TowerKinds::Row(pair.necromant)),
              pair.differ)
        << TowerKinds::Row(pair.human).name;
  }
  // The two turret towers differ in their shot and art only.
  EXPECT_EQ(differences(TowerKinds::Row(M::cTower2), TowerKinds::Row(M::cTower3)),
            (std::set<std::string>{"name", "code", "make", "shot", "projectile", "construction",
                                   "work", "fire", "damage", "colours"}));
}

}  // namespace

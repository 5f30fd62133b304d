/*
 * Checks how a hit lowers health and how health reads as a percentage, with plain Health and
 * WeaponDamage values and no world behind them. The table of hits goes through damageOf, which
 * builds a new Health for each case, so no case feels the one before it. The other tests call the
 * constructor, DamageDistance and HealthPercentage directly, for sums, caps, a zero maximum and
 * values that are not numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Engine/Health.h"
#include "Engine/WeaponDamage.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rows of the catalogue: shares against 11, 12, 31, 21, 41, falloff distance, base damage.
const WeaponDamage kKnight(50, 20, 20, 30, 0, 100, 100);
const WeaponDamage kWarrior(40, 10, 10, 10, 0, 100, 100);
// Full shares of a base of 40: the share scales the base, so a direct hit takes 40 and not 100.
const WeaponDamage kHero(100, 100, 100, 100, 100, 100, 40);
const WeaponDamage kDefault(10, 10, 10, 10, 10, 100, 100);
const WeaponDamage kFireBall(50, 50, 50, 50, 10, 100, 100);

struct HitCase {
  const char* name;
  const WeaponDamage* weapon;
  int32_t armor;
  double distance;
  double damage;
};

// The damage is read back as the loss from 100, the health a default Health starts with.
double damageOf(const HitCase& c) {
  Health health;
  health.TypeArmor = c.armor;
  health.DamageDistance(*c.weapon, c.distance);
  return 100 - health.CurrentHealth;
}

}  // namespace

// A hit takes share / 100 * base * (1 - distance / falloff): the fire ball on a building at 25
// gives 0.5 * 100 * 0.75 = 37.5. Past the falloff the damage stays 0 and does not turn into
// healing.
TEST(HealthTest, DamageDependsOnArmourClassAndDistance) {
  const HitCase cases[] = {
      {"knight vs light, direct", &kKnight, Armor::SOLDIERLIGHT, 0, 50},
      {"knight vs light, half way", &kKnight, Armor::SOLDIERLIGHT, 50, 25},
      {"knight vs light, at the falloff", &kKnight, Armor::SOLDIERLIGHT, 100, 0},
      {"knight vs light, beyond", &kKnight, Armor::SOLDIERLIGHT, 150, 0},
      {"knight vs heavy", &kKnight, Armor::SOLDIERHIGHT, 0, 20},
      {"knight vs building", &kKnight, Armor::BUILDING, 0, 20},
      {"knight vs ship", &kKnight, Armor::SHIPS, 0, 30},
      {"knight vs flyer", &kKnight, Armor::FLY, 0, 0},
      {"warrior vs light", &kWarrior, Armor::SOLDIERLIGHT, 0, 40},
      {"warrior vs building", &kWarrior, Armor::BUILDING, 0, 10},
      {"warrior vs flyer", &kWarrior, Armor::FLY, 0, 0},
      {"hero vs heavy", &kHero, Armor::SOLDIERHIGHT, 0, 40},
      {"hero vs flyer", &kHero, Armor::FLY, 0, 40},
      {"default vs flyer", &kDefault, Armor::FLY, 0, 10},
      {"fire ball vs building, a quarter out", &kFireBall, Armor::BUILDING, 25, 37.5},
      {"fire ball vs flyer, half way", &kFireBall, Armor::FLY, 50, 5},
      {"no class", &kHero, Armor::WRONG, 0, 0},
      {"unknown class", &kHero, 13, 0, 0},
      {"distance not a number", &kHero, Armor::SOLDIERLIGHT, kNaN, 0},
  };
  for (const HitCase& c : cases) EXPECT_DOUBLE_EQ(damageOf(c), c.damage) << c.name;
}

TEST(HealthTest, HitsAddUpBelowZero) {
  Health health(Armor::SOLDIERLIGHT, 100);
  for (int i = 0; i < 3; ++i) health.DamageDistance(kKnight, 0);
  EXPECT_EQ(health.CurrentHealth, -50);
  EXPECT_EQ(health.HealthPercentage(), -50);
}

// Unlike a distance that is not a number, which costs nothing, such a base damage replaces the
// health by -1.
TEST(HealthTest, DamageThatIsNotANumberLeavesHealthAtMinusOne) {
  Health health;
  health.DamageDistance(WeaponDamage(10, 10, 10, 10, 10, 100, kNaN), 0);
  EXPECT_EQ(health.CurrentHealth, -1);
}

TEST(HealthTest, ConstructorDefaults) {
  const Health plain;
  EXPECT_EQ(plain.TypeArmor, Armor::SOLDIERLIGHT);
  EXPECT_EQ(plain.MaxHealth, 100);
  EXPECT_EQ(plain.CurrentHealth, 100);

  const Health full(Armor::BUILDING, 300);
  EXPECT_EQ(full.TypeArmor, Armor::BUILDING);
  EXPECT_EQ(full.CurrentHealth, 300);

  EXPECT_EQ(Health(Armor::FLY, 900, 450).CurrentHealth, 450);
  EXPECT_EQ(Health(Armor::FLY, 900, kNaN).CurrentHealth, -1);
}

TEST(HealthTest, PercentageIsCappedAboveOnly) {
  EXPECT_EQ(Health(Armor::SOLDIERLIGHT, 100, 150).HealthPercentage(), 100);
  EXPECT_EQ(Health(Armor::SOLDIERLIGHT, 100, -5).HealthPercentage(), -5);
  EXPECT_EQ(Health(Armor::SOLDIERLIGHT, 400, 100).HealthPercentage(), 25);
}

TEST(HealthTest, AnObjectDiesBelowOnePerCent) {
  // 297 off 300 leaves 3, exactly 1 per cent, which is not below 1; 297.5 leaves 2.5, about 0.83
  // per cent, which is.
  const WeaponDamage exact(100, 100, 100, 100, 100, 100, 297);
  Health lives(Armor::BUILDING, 300);
  lives.DamageDistance(exact, 0);
  EXPECT_EQ(lives.CurrentHealth, 3);
  EXPECT_FALSE(lives.HealthPercentage() < 1);

  Health dies(Armor::BUILDING, 300);
  dies.DamageDistance(WeaponDamage(100, 100, 100, 100, 100, 100, 297.5), 0);
  EXPECT_TRUE(dies.HealthPercentage() < 1);
}

TEST(HealthTest, WithoutAMaximumThePercentageIsStillANumber) {
  // Plain division would give not-a-number for 0 / 0 and an infinity for 10 / 0 and -3 / 0.
  EXPECT_EQ(Health(Armor::SOLDIERLIGHT, 0, 0).HealthPercentage(), 0);
  EXPECT_EQ(Health(Armor::SOLDIERLIGHT, 0, 10).HealthPercentage(), 100);
  EXPECT_EQ(Health(Armor::SOLDIERLIGHT, 0, -3).HealthPercentage(), 0);
  Health broken;
  broken.CurrentHealth = kNaN;
  EXPECT_EQ(broken.HealthPercentage(), 0);
}

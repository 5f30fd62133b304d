/*
 * Pins the cost, health and weapon numbers that UnitSettings gives for a unit code, and the
 * defaults for codes without a row. Cost and health are checked value by value; the counterparts
 * of the two factions are then compared with each other, so a number changed on one side alone
 * shows up. The weapon tests read the rows, check how records are shared, and at last join both
 * halves by letting a weapon hit a Health. The hit test works on its own Health objects, so no
 * damage carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Armor.h"
#include "Engine/Health.h"
#include "Engine/WeaponDamage.h"
#include "Units/MemoryManager.h"
#include "Units/UnitSettings.h"

namespace {

using M = MemoryManager;

struct StatsCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores, or GoogleTest refuses it.
  const char* name;
  int code;
  // Compared with the cost indexes 0, 1 and 2, in this order.
  int gold, wood, oil;
  int armor;
  double health;
};

class UnitSettingsStatsTest : public testing::TestWithParam<StatsCase> {};

TEST_P(UnitSettingsStatsTest, CostAndHealthComeFromTheRow) {
  const StatsCase& c = GetParam();
  EXPECT_EQ(UnitSettings::GetCost(c.code, 0), c.gold);
  EXPECT_EQ(UnitSettings::GetCost(c.code, 1), c.wood);
  EXPECT_EQ(UnitSettings::GetCost(c.code, 2), c.oil);
  // Health has to come out the same for each side tried, even -1 and 10, and a new one starts
  // full, with CurrentHealth equal to MaxHealth.
  for (int side : {-1, 1, 2, 10}) {
    const Health health = UnitSettings::GetHealth(side, c.code);
    EXPECT_EQ(health.TypeArmor, c.armor) << side;
    EXPECT_EQ(health.MaxHealth, c.health) << side;
    EXPECT_EQ(health.CurrentHealth, c.health) << side;
  }
}

// The last seven rows expect 100 of each resource, armor 11 and health 100, the same as the
// made-up code 12345. A kind without a row is thus answered like an unknown code, without an
// error.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitSettingsStatsTest,
    testing::Values(StatsCase{"Peasant", M::cPeasant, 50, 5, 0, 11, 100},
                    StatsCase{"Worker", M::cWorker, 50, 5, 0, 11, 100},
                    StatsCase{"Knight", M::cKnight, 100, 100, 0, 11, 300},
                    StatsCase{"Brute", M::cBrute, 300, 300, 0, 11, 300},
                    StatsCase{"Varik", M::cVarik, 300, 300, 0, 12, 800},
                    StatsCase{"Catapult", M::cCatapult, 300, 300, 0, 12, 120},
                    StatsCase{"NAirship", M::cNAirship, 300, 300, 0, 41, 900},
                    StatsCase{"Tanker", M::cTanker, 300, 300, 0, 12, 300},
                    StatsCase{"NShip", M::cNShip, 300, 300, 0, 12, 800},
                    StatsCase{"Castl", M::cCastl, 200, 300, 0, 31, 400},
                    StatsCase{"Ncastle", M::cNcastle, 300, 300, 0, 31, 400},
                    StatsCase{"Nbarracks", M::cNbarracks, 100, 200, 0, 31, 300},
                    StatsCase{"Market", M::cMarket, 100, 100, 0, 31, 200},
                    StatsCase{"Miner", M::cMiner, 0, 0, 0, 31, 900000},
                    StatsCase{"Nshipyard", M::cNshipyard, 200, 300, 0, 31, 800},
                    StatsCase{"Ntower3", M::cNtower3, 50, 150, 0, 31, 150},
                    // Codes without a row, the Necromant tanker among them.
                    StatsCase{"NTanker", M::cNTanker, 100, 100, 100, 11, 100},
                    StatsCase{"Tower3", M::cTower3, 100, 100, 100, 11, 100},
                    StatsCase{"BuildingFoundation", M::cBuildingFoundation, 100, 100, 100, 11, 100},
                    StatsCase{"Oil", M::cOil, 100, 100, 100, 11, 100},
                    StatsCase{"Tiberium", M::cTiberium, 100, 100, 100, 11, 100},
                    StatsCase{"AnyUnit", M::cAnyUnit, 100, 100, 100, 11, 100},
                    StatsCase{"Unknown", 12345, 100, 100, 100, 11, 100}),
    [](const testing::TestParamInfo<StatsCase>& info) { return std::string(info.param.name); });

TEST(UnitSettingsTest, CostIndexOutsideTheRowGivesHundred) {
  // The row covers the indexes 0 to 2; 3 and -1 lie just past its two ends.
  EXPECT_EQ(UnitSettings::GetCost(M::cPeasant, 3), 100);
  EXPECT_EQ(UnitSettings::GetCost(M::cPeasant, -1), 100);
  // The costs of cMiner are all 0, so this 100 can only be the fallback for a bad index and not a
  // number from the row.
  EXPECT_EQ(UnitSettings::GetCost(M::cMiner, 3), 100);
}

// The names of the fields in which two kinds' statistics differ.
std::string statsDifference(int human, int necromant) {
  // Each differing field adds its name and a space, in the fixed order gold, wood, oil, armor,
  // health, weapon. Equal kinds give an empty string, and the expected strings need the trailing
  // space too.
  std::string fields;
  const char* costNames[] = {"gold", "wood", "oil"};
  for (int index = 0; index < 3; ++index) {
    if (UnitSettings::GetCost(human, index) != UnitSettings::GetCost(necromant, index)) {
      fields += std::string(costNames[index]) + " ";
    }
  }
  const Health a = UnitSettings::GetHealth(1, human);
  const Health b = UnitSettings::GetHealth(1, necromant);
  if (a.TypeArmor != b.TypeArmor) fields += "armor ";
  if (a.MaxHealth != b.MaxHealth) fields += "health ";
  // Both weapons are fetched under the same key. The comparison below leaves out who, because it
  // holds the code asked for and would differ in each pair.
  const WeaponDamage& x = UnitSettings::GetWeapon(human, 1);
  const WeaponDamage& y = UnitSettings::GetWeapon(necromant, 1);
  if (x.AA != y.AA || x.AB != y.AB || x.BA != y.BA || x.CA != y.CA || x.FA != y.FA ||
      x.maxDistance != y.maxDistance || x.baseDamage != y.baseDamage) {
    fields += "weapon ";
  }
  return fields;
}

struct TwinCase {
  int human;
  int necromant;
  const char* differences;
};

TEST(UnitSettingsTest, TwinsDifferOnlyWhereTheyAreMeantTo) {
  // cKnight costs 100 gold and 100 wood against 300 and 300 for cBrute, hence "gold wood ".
  // cNTanker has no row and falls back to 100, 100, 100, armor 11 and health 100, while cTanker
  // has 300, 300, 0, 12 and 300, so five fields differ. cTower3, also without a row, differs from
  // cNtower3 in the same five. cCatapultCore and cFireBall differ in FA alone, 0 against 10.
  const std::vector<TwinCase> twins = {
      {M::cPeasant, M::cWorker, ""},
      {M::cWarrior, M::cSkeleton, ""},
      {M::cKnight, M::cBrute, "gold wood "},
      {M::cArcher, M::cBerserk, ""},
      {M::cVarik, M::cMolral, ""},
      {M::cBallista, M::cCatapult, ""},
      {M::cAirship, M::cNAirship, ""},
      {M::cSimpleShip, M::cNShip, ""},
      {M::cTanker, M::cNTanker, "gold wood oil armor health "},
      {M::cFarm, M::cNfarm, ""},
      {M::cCastl, M::cNcastle, "gold "},
      {M::cBlacksmith, M::cNblacksmith, ""},
      {M::cBarrack, M::cNbarracks, "wood "},
      {M::cSawmill, M::cNsawmill, ""},
      {M::cShipyard, M::cNshipyard, ""},
      {M::cMagic, M::cNmagic, ""},
      {M::cTower, M::cNtower, ""},
      {M::cTower2, M::cNtower2, ""},
      {M::cTower3, M::cNtower3, "gold wood oil armor health "},
      {M::cCatapultCore, M::cFireBall, "weapon "},
  };
  for (const TwinCase& twin : twins) {
    EXPECT_EQ(statsDifference(twin.human, twin.necromant), twin.differences)
        << std::hex << twin.human << " / " << twin.necromant;
  }
}

struct WeaponCase {
  int code;
  // aa to fa are percentages of base. reach is compared with maxDistance and base with baseDamage.
  double aa, ab, ba, ca, fa, reach, base;
};

TEST(UnitSettingsTest, WeaponRowsHoldTheShareForEachArmourClass) {
  const std::vector<WeaponCase> rows = {
      {M::cVarik, 100, 100, 100, 100, 100, 100, 40},
      {M::cMolral, 100, 100, 100, 100, 100, 100, 40},
      {M::cBerserk, 10, 10, 10, 10, 10, 100, 100},
      {M::cBrute, 50, 20, 20, 30, 0, 100, 100},
      {M::cWarrior, 40, 10, 10, 10, 0, 100, 100},
      {M::cCatapultCore, 50, 50, 50, 50, 0, 100, 100},
      {M::cFireBall, 50, 50, 50, 50, 10, 100, 100},
      {M::cTower2, 50, 50, 50, 50, 10, 100, 100},
      {M::cWorker, 10, 10, 10, 10, 0, 100, 100},
      // Without a row: the default.
      {M::cBallista, 10, 10, 10, 10, 10, 100, 100},
      {M::cNtower3, 10, 10, 10, 10, 10, 100, 100},
      {M::cArcherLineBullet, 10, 10, 10, 10, 10, 100, 100},
  };
  for (const WeaponCase& row : rows) {
    const WeaponDamage& weapon = UnitSettings::GetWeapon(row.code, 1);
    // Two vectors give a single comparison that prints both whole rows when it fails.
    const std::vector<double> actual = {weapon.AA, weapon.AB,          weapon.BA,        weapon.CA,
                                        weapon.FA, weapon.maxDistance, weapon.baseDamage};
    const std::vector<double> expected = {row.aa, row.ab,    row.ba,  row.ca,
                                          row.fa, row.reach, row.base};
    EXPECT_EQ(actual, expected) << std::hex << row.code;
    // A code without a row gets the default numbers but still finds itself in who.
    EXPECT_EQ(weapon.who, row.code);
  }
}

TEST(UnitSettingsTest, WeaponRecordIsSharedPerKeyAndCode) {
  // The reference is read again at the end, after three more lookups, so making new records must
  // not move or drop an earlier one.
  const WeaponDamage& first = UnitSettings::GetWeapon(M::cBallista, 1);
  EXPECT_EQ(&UnitSettings::GetWeapon(M::cBallista, 1), &first);
  // The twin test finds the numbers of cBallista and cCatapult equal, so it takes the address to
  // show that each has a record of its own.
  EXPECT_NE(&UnitSettings::GetWeapon(M::cCatapult, 1), &first);
  const WeaponDamage& otherKey = UnitSettings::GetWeapon(M::cBallista, 2);
  EXPECT_NE(&otherKey, &first);
  EXPECT_EQ(otherKey.baseDamage, first.baseDamage);
}

struct HitCase {
  int attacker;
  int target;
  double damage;
};

TEST(UnitSettingsTest, DirectHitDealsTheRowsShareOfTheTargetsClass) {
  // At distance 0 the damage is baseDamage times the share, divided by 100. cWarrior has base 100
  // and AA 40, so cPeasant, armor 11, drops from 100 to 60; its FA is 0, so an airship, armor 41,
  // loses nothing. cVarik has a full share of 100 but a base of only 40, which makes 40 on a
  // castle.
  const std::vector<HitCase> hits = {
      {M::cWarrior, M::cPeasant, 40},  {M::cWarrior, M::cBarrack, 10},
      {M::cWarrior, M::cAirship, 0},   {M::cSkeleton, M::cNAirship, 0},
      {M::cVarik, M::cNcastle, 40},    {M::cMolral, M::cNAirship, 40},
      {M::cKnight, M::cCatapult, 20},  {M::cTower2, M::cNAirship, 10},
      {M::cBallista, M::cSkeleton, 10}};
  for (const HitCase& hit : hits) {
    // A new Health for each row keeps the hits from adding up.
    Health target = UnitSettings::GetHealth(2, hit.target);
    const double before = target.CurrentHealth;
    target.DamageDistance(UnitSettings::GetWeapon(hit.attacker, 1), 0);
    EXPECT_DOUBLE_EQ(before - target.CurrentHealth, hit.damage)
        << std::hex << hit.attacker << " on " << hit.target;
  }
}

}  // namespace

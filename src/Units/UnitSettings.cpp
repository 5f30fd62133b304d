/*
 * Answers questions about cost, health and weapons from constant tables, found by type code with a
 * walk from the first row. Cost and health are read from the table on each call, and a health
 * record is returned by value. Weapon records are built once for each pair of side key and code
 * and kept in a cache, so callers receive references that stay valid while other records are
 * added.
 */
#include "Units/UnitSettings.h"

#include <map>

#include "Engine/Armor.h"
#include "Units/MemoryManager.h"

namespace {

using M = MemoryManager;

struct StatsRow {
  // The armor column holds one of the Armor class constants, not an amount. The health column
  // serves as both the maximum and the starting value.
  int32_t code;
  int32_t gold;
  int32_t wood;
  int32_t oil;
  int32_t armor;
  int32_t health;
};

constexpr int32_t kLight = Armor::SOLDIERLIGHT;
constexpr int32_t kHeavy = Armor::SOLDIERHIGHT;
constexpr int32_t kBuilding = Armor::BUILDING;
constexpr int32_t kFly = Armor::FLY;

// Human kind on the left, its Necromant twin on the right.
// code, gold, wood, oil, armour class, health
// clang-format off
constexpr StatsRow kStats[] = {
    {M::cPeasant,     50,   5, 0, kLight,    100},  {M::cWorker,       50,   5, 0, kLight,    100},
    {M::cWarrior,    100,  10, 0, kLight,    200},  {M::cSkeleton,    100,  10, 0, kLight,    200},
    {M::cKnight,     100, 100, 0, kLight,    300},  {M::cBrute,       300, 300, 0, kLight,    300},
    {M::cArcher,     120,  50, 0, kLight,    120},  {M::cBerserk,     120,  50, 0, kLight,    120},
    {M::cVarik,      300, 300, 0, kHeavy,    800},  {M::cMolral,      300, 300, 0, kHeavy,    800},
    {M::cBallista,   300, 300, 0, kHeavy,    120},  {M::cCatapult,    300, 300, 0, kHeavy,    120},
    {M::cAirship,    300, 300, 0, kFly,      900},  {M::cNAirship,    300, 300, 0, kFly,      900},
    {M::cSimpleShip, 300, 300, 0, kHeavy,    800},  {M::cNShip,       300, 300, 0, kHeavy,    800},
    {M::cFarm,        50, 100, 0, kBuilding, 150},  {M::cNfarm,        50, 100, 0, kBuilding, 150},
    {M::cCastl,      200, 300, 0, kBuilding, 400},  {M::cNcastle,     300, 300, 0, kBuilding, 400},
    {M::cBlacksmith, 200, 200, 0, kBuilding, 150},  {M::cNblacksmith, 200, 200, 0, kBuilding, 150},
    {M::cBarrack,    100, 100, 0, kBuilding, 300},  {M::cNbarracks,   100, 200, 0, kBuilding, 300},
    {M::cSawmill,    200, 300, 0, kBuilding, 150},  {M::cNsawmill,    200, 300, 0, kBuilding, 150},
    {M::cShipyard,   200, 300, 0, kBuilding, 800},  {M::cNshipyard,   200, 300, 0, kBuilding, 800},
    {M::cMagic,      400, 400, 0, kBuilding, 300},  {M::cNmagic,      400, 400, 0, kBuilding, 300},
    {M::cTower,       50, 150, 0, kBuilding, 150},  {M::cNtower,       50, 150, 0, kBuilding, 150},
    {M::cTower2,      50, 150, 0, kBuilding, 150},  {M::cNtower2,      50, 150, 0, kBuilding, 150},
    // The third Human tower has no row and takes the defaults.
                                                    {M::cNtower3,      50, 150, 0, kBuilding, 150},
    // The Necromant tanker has no row and takes the defaults, oil included.
    {M::cTanker,     300, 300, 0, kHeavy,    300},
    // No twins.
    {M::cMarket,     100, 100, 0, kBuilding, 200},
    {M::cMiner,        0,   0, 0, kBuilding, 900000},
};
// clang-format on

struct WeaponRow {
  int32_t code;
  // The percentages, the reach and the base damage stand in the order in which GetWeapon hands
  // them to WeaponDamage. All are doubles, so two swapped columns would still compile.
  double vsLight;
  double vsHeavy;
  double vsBuilding;
  double vsShips;
  double vsFly;
  double reach;
  double baseDamage;
};

// Each Human kind followed by its Necromant twin.
// code, per cent against armour classes 11, 12, 31, 21 and 41, reach in pixels, base damage
// clang-format off
constexpr WeaponRow kWeapons[] = {
    {M::cVarik,        100, 100, 100, 100, 100, 100,  40},
    {M::cMolral,       100, 100, 100, 100, 100, 100,  40},
    {M::cArcher,        10,  10,  10,  10,  10, 100, 100},
    {M::cBerserk,       10,  10,  10,  10,  10, 100, 100},
    {M::cKnight,        50,  20,  20,  30,   0, 100, 100},
    {M::cBrute,         50,  20,  20,  30,   0, 100, 100},
    {M::cWarrior,       40,  10,  10,  10,   0, 100, 100},
    {M::cSkeleton,      40,  10,  10,  10,   0, 100, 100},
    {M::cTower2,        50,  50,  50,  50,  10, 100, 100},
    {M::cNtower2,       50,  50,  50,  50,  10, 100, 100},
    {M::cPeasant,       10,  10,  10,  10,   0, 100, 100},
    {M::cWorker,        10,  10,  10,  10,   0, 100, 100},
    // The stone core and the fireball deal their damage by blast.
    {M::cCatapultCore,  50,  50,  50,  50,   0, 100, 100},
    {M::cFireBall,      50,  50,  50,  50,  10, 100, 100},
};
// clang-format on

constexpr StatsRow kDefaultStats = {0, 100, 100, 100, kLight, 100};
// The code 0 here is not compared with anything, since findRow returns the fallback without
// looking at it.
constexpr WeaponRow kDefaultWeapon = {0, 10, 10, 10, 10, 10, 100, 100};

// Works for both tables; the array length is deduced from the argument. The result refers to a
// table row or to the fallback itself, so the fallback must outlive its use, and a temporary would
// dangle.
template <typename Row, size_t N>
const Row& findRow(const Row (&rows)[N], int32_t code, const Row& fallback) {
  // The first match wins, so a second row with the same code would have no effect.
  for (const Row& row : rows) {
    if (row.code == code) return row;
  }
  return fallback;
}

// Never emptied: records are immutable and references to them are handed out for good.
std::map<int32_t, std::map<int32_t, WeaponDamage>>& weaponCache() {
  // A std::map leaves its nodes in place on insertion, which lets references from GetWeapon
  // outlast later requests. A container that moves its elements would break them.
  static std::map<int32_t, std::map<int32_t, WeaponDamage>> cache;
  return cache;
}

}  // namespace

int32_t UnitSettings::GetCost(int32_t code, int32_t index) {
  const StatsRow& row = findRow(kStats, code, kDefaultStats);
  // M::cNcastle gives 300 for index 0, while M::cCastl gives 200. Index 3 gives 100 even for
  // M::cMiner, whose own columns are 0.
  switch (index) {
    case 0:
      return row.gold;
    case 1:
      return row.wood;
    case 2:
      return row.oil;
    default:
      return 100;
  }
}

Health UnitSettings::GetHealth(int32_t side, int32_t code) {
  const StatsRow& row = findRow(kStats, code, kDefaultStats);
  Health health;
  health.TypeArmor = row.armor;
  health.MaxHealth = row.health;
  // A new object starts at full health: M::cCastl begins with 400 of 400.
  health.CurrentHealth = row.health;
  return health;
}

const WeaponDamage& UnitSettings::GetWeapon(int32_t code, int32_t sideKey) {
  // The brackets create an empty inner map for a key seen for the first time.
  std::map<int32_t, WeaponDamage>& records = weaponCache()[sideKey];
  if (const auto found = records.find(code); found != records.end()) return found->second;
  const WeaponRow& row = findRow(kWeapons, code, kDefaultWeapon);
  // The code is known to be absent here, so the record is built in place and the returned iterator
  // points at it. M::cArcher asked for with keys 1 and 2 gives two records with equal values. A
  // code without a row is cached as well, with the default numbers under its own code.
  return records
      .try_emplace(code, row.vsLight, row.vsHeavy, row.vsBuilding, row.vsShips, row.vsFly,
                   row.reach, row.baseDamage, code)
      .first->second;
}

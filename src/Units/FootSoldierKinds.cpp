#include "Units/FootSoldierKinds.h"

#include <stdexcept>
#include <string>

#include "Engine/WARWorld.h"
#include "Units/Humans/Archer.h"
#include "Units/Humans/Knight.h"
#include "Units/Humans/Varik.h"
#include "Units/Humans/Warrior.h"
#include "Units/MemoryManager.h"
#include "Units/Necr/Berserk.h"
#include "Units/Necr/Brute.h"
#include "Units/Necr/Molral.h"
#include "Units/Necr/Skeleton.h"
#include "img/atlas/code/unitsHumArcherDeath.h"
#include "img/atlas/code/unitsHumArcherFire.h"
#include "img/atlas/code/unitsHumArcherRun.h"
#include "img/atlas/code/unitsHumArcherStop.h"
#include "img/atlas/code/unitsHumKnigthDeath.h"
#include "img/atlas/code/unitsHumKnigthFire.h"
#include "img/atlas/code/unitsHumKnigthRun.h"
#include "img/atlas/code/unitsHumKnigthStop.h"
#include "img/atlas/code/unitsHumVarikDeath.h"
#include "img/atlas/code/unitsHumVarikFire.h"
#include "img/atlas/code/unitsHumVarikRun.h"
#include "img/atlas/code/unitsHumVarikStop.h"
#include "img/atlas/code/unitsHumWarriorDeath.h"
#include "img/atlas/code/unitsHumWarriorFire.h"
#include "img/atlas/code/unitsHumWarriorRun.h"
#include "img/atlas/code/unitsHumWarriorStop.h"
#include "img/atlas/code/unitsNecrBerserkDeath.h"
#include "img/atlas/code/unitsNecrBerserkFire.h"
#include "img/atlas/code/unitsNecrBerserkRun.h"
#include "img/atlas/code/unitsNecrBerserkStop.h"
#include "img/atlas/code/unitsNecrBruteDeath.h"
#include "img/atlas/code/unitsNecrBruteFire.h"
#include "img/atlas/code/unitsNecrBruteRun.h"
#include "img/atlas/code/unitsNecrBruteStop.h"
#include "img/atlas/code/unitsNecrMolralDeath.h"
#include "img/atlas/code/unitsNecrMolralFire.h"
#include "img/atlas/code/unitsNecrMolralRun.h"
#include "img/atlas/code/unitsNecrMolralStop.h"
#include "img/atlas/code/unitsNecrSkeletonDeath.h"
#include "img/atlas/code/unitsNecrSkeletonFire.h"
#include "img/atlas/code/unitsNecrSkeletonRun.h"
#include "img/atlas/code/unitsNecrSkeletonStop.h"

namespace {

using Blow = FootSoldierData::Blow;
using MM = MemoryManager;

template <class Art>
std::shared_ptr<mySeparateImage> art() {
  return std::make_shared<Art>();
}

template <class Kind>
std::shared_ptr<myUnit> make(int32_t x, int32_t y, int32_t side,
                             const std::optional<std::string>& id) {
  return std::make_shared<Kind>(x, y, side, id.value_or(std::string()));
}

constexpr int32_t L1 = WARWorld::LAYER1;
constexpr int32_t L3 = WARWorld::LAYER3;

// Sounds.
constexpr int32_t S_units_death = -1;  // the base's group
constexpr int32_t S_hum_WARRIOR_what = 1017, S_hum_WARRIOR_move = 1016, S_hum_WARRIOR_attack = 1015,
                  S_hum_WARRIOR_ready = 67, S_hum_WARRIOR_death = 64,
                  S_weapons_hum_WARRIOR_HUM_WARRIOR_WEAPON = 163;
constexpr int32_t S_hum_KNIGHT_what = 1009, S_hum_KNIGHT_move = 1008, S_hum_KNIGHT_attack = 1007,
                  S_hum_KNIGHT_ready = 34;
constexpr int32_t S_hum_ARCHER_what = 1006, S_hum_ARCHER_move = 1005, S_hum_ARCHER_attack = 1004,
                  S_hum_ARCHER_ready = 24, S_weapons_hum_ARCHER_HUM_ARCHER_WEAPON = 157;
constexpr int32_t S_necr_SKELETON_what = 1032, S_necr_SKELETON_move = 1031,
                  S_necr_SKELETON_attack = 1030, S_necr_SKELETON_ready = 127,
                  S_necr_SKELETON_death = 123, S_weapons_necr_SKELETON_NECR_SKELETON_WEAPON = 168;
constexpr int32_t S_necr_BRUTE_what = 1026, S_necr_BRUTE_move = 1025, S_necr_BRUTE_attack = 1024,
                  S_necr_BRUTE_ready = 106, S_necr_BRUTE_death = 102;
constexpr int32_t S_necr_BERSERK_what = 1023, S_necr_BERSERK_move = 1022,
                  S_necr_BERSERK_attack = 1021, S_necr_BERSERK_ready = 95,
                  S_necr_BERSERK_death = 91, S_weapons_necr_BERSERK_NECR_BERSERK_WEAPON = 165,
                  S_weapons_electric_arc = 155;
constexpr int32_t kSilent = -1;
constexpr int32_t kNoProjectile = -1;

// clang-format off
const std::vector<FootSoldierData> kKinds = {
  // name       code           w   h  Spd step AtkSpd reach stop mult  frozen-proof pooled layer
  {"Warrior",  MM::cWarrior,  20, 20, 2, 4, 10, 30,  3, 4,   false, false, L1,
   art<unitsHumWarriorFire>, art<unitsHumWarriorStop>, art<unitsHumWarriorRun>,
   art<unitsHumWarriorDeath>, 25, 15,
   S_hum_WARRIOR_what, S_hum_WARRIOR_move, S_hum_WARRIOR_attack, S_hum_WARRIOR_ready,
   S_hum_WARRIOR_death, S_weapons_hum_WARRIOR_HUM_WARRIOR_WEAPON, false, Blow::Melee,
   kNoProjectile},
  {"Knight",   MM::cKnight,   30, 40, 2, 7, 10, 40,  4, 5,   false, false, L1,
   art<unitsHumKnigthFire>, art<unitsHumKnigthStop>, art<unitsHumKnigthRun>,
   art<unitsHumKnigthDeath>, 5, 35,
   S_hum_KNIGHT_what, S_hum_KNIGHT_move, S_hum_KNIGHT_attack, S_hum_KNIGHT_ready,
   S_units_death, kSilent, false, Blow::Melee, kNoProjectile},
  {"Archer",   MM::cArcher,   20, 20, 2, 4, 3,  250, 1, 1.5, true,  true,  L1,
   art<unitsHumArcherFire>, art<unitsHumArcherStop>, art<unitsHumArcherRun>,
   art<unitsHumArcherDeath>, 15, 20,
   S_hum_ARCHER_what, S_hum_ARCHER_move, S_hum_ARCHER_attack, S_hum_ARCHER_ready,
   S_units_death, S_weapons_hum_ARCHER_HUM_ARCHER_WEAPON, false, Blow::Missile,
   MM::cArcherLineBullet},
  {"Varik",    MM::cVarik,    20, 20, 2, 5, 5,  30,  3, 4,   false, false, L3,
   art<unitsHumVarikFire>, art<unitsHumVarikStop>, art<unitsHumVarikRun>,
   art<unitsHumVarikDeath>, 25, 15,
   S_hum_WARRIOR_what, S_hum_WARRIOR_move, S_hum_WARRIOR_attack, S_hum_WARRIOR_ready,
   S_hum_WARRIOR_death, S_weapons_hum_WARRIOR_HUM_WARRIOR_WEAPON, false, Blow::Melee,
   kNoProjectile},
  {"Skeleton", MM::cSkeleton, 20, 20, 2, 4, 10, 30,  3, 4,   false, false, L1,
   art<unitsNecrSkeletonFire>, art<unitsNecrSkeletonStop>, art<unitsNecrSkeletonRun>,
   art<unitsNecrSkeletonDeath>, 25, 30,
   S_necr_SKELETON_what, S_necr_SKELETON_move, S_necr_SKELETON_attack, S_necr_SKELETON_ready,
   S_necr_SKELETON_death, S_weapons_necr_SKELETON_NECR_SKELETON_WEAPON, false, Blow::Melee,
   kNoProjectile},
  {"Brute",    MM::cBrute,    20, 20, 2, 4, 10, 30,  3, 4,   false, false, L1,
   art<unitsNecrBruteFire>, art<unitsNecrBruteStop>, art<unitsNecrBruteRun>,
   art<unitsNecrBruteDeath>, 20, 33,
   S_necr_BRUTE_what, S_necr_BRUTE_move, S_necr_BRUTE_attack, S_necr_BRUTE_ready,
   S_necr_BRUTE_death, kSilent, false, Blow::Melee, kNoProjectile},
  {"Berserk",  MM::cBerserk,  20, 20, 2, 4, 3,  250, 1, 1.5, true,  false, L1,
   art<unitsNecrBerserkFire>, art<unitsNecrBerserkStop>, art<unitsNecrBerserkRun>,
   art<unitsNecrBerserkDeath>, 13, 10,
   S_necr_BERSERK_what, S_necr_BERSERK_move, S_necr_BERSERK_attack, S_necr_BERSERK_ready,
   S_necr_BERSERK_death, S_weapons_necr_BERSERK_NECR_BERSERK_WEAPON, false, Blow::Missile,
   MM::cBerserkDsk},
  {"Molral",   MM::cMolral,   31, 31, 2, 4, 3,  250, 1, 1.5, true,  false, L3,
   art<unitsNecrMolralFire>, art<unitsNecrMolralStop>, art<unitsNecrMolralRun>,
   art<unitsNecrMolralDeath>, -10, 10,
   S_necr_BERSERK_what, S_necr_BERSERK_move, S_necr_BERSERK_attack, S_necr_BERSERK_ready,
   S_necr_BERSERK_death, S_weapons_electric_arc, true, Blow::Bolt, MM::cElectro},
};
// clang-format on

const std::vector<MemoryManager::Maker> kMakers = {
    make<Warrior>,  make<Knight>, make<Archer>,  make<Varik>,
    make<Skeleton>, make<Brute>,  make<Berserk>, make<Molral>,
};

}  // namespace

const std::vector<FootSoldierData>& FootSoldierKinds::All() {
  return kKinds;
}

const FootSoldierData& FootSoldierKinds::Row(int32_t code) {
  for (const FootSoldierData& row : kKinds) {
    if (row.code == code) return row;
  }
  throw std::out_of_range("no foot soldier of type " + std::to_string(code));
}

void FootSoldierKinds::RegisterKinds() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    MemoryManager::RegisterKind(kKinds[i].code, kMakers[i]);
  }
}

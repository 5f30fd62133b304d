/*
 * Holds the constants of the foot fighting units and hands them out by reference. RegisterKinds
 * passes the whole table to the factory registration, while Row finds a single entry by its type
 * code. A FootSoldier built from a row copies its numbers and sounds, calls its sprite makers, and
 * goes on reading the row for its layer, type code, ring offset and attack. The table is constant
 * once built, so those references stay valid while the program runs. Changing a unit's balance,
 * art or sounds therefore means editing its row, not a class.
 */
#include "Units/FootSoldierKinds.h"
#include "Units/KindTable.h"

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
#include "framework/Sound/SoundIds.h"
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

// Used by six of the eight rows: Warrior, Knight, Archer, Skeleton, Brute and Berserk.
// FootSoldier::GetLayer returns the row's value unchanged, so the layer is fixed by the kind and
// does not vary between soldiers of that kind.
constexpr int32_t L1 = WARWorld::LAYER1;
// Used by Varik and Molral, the last row of each half. Varik otherwise stays close to Warrior: it
// has the same size, reach, ring offset and sounds, but a speedStep of 5 instead of 4, an
// attackSpeed of 5 instead of 10, and its own sprites. Molral borrows Berserk's voice sounds in
// the same way, though not its weapon sound.
constexpr int32_t L3 = WARWorld::LAYER3;

using S = SoundIds;
// Keeps the base's death group.
constexpr int32_t kBaseDeath = -1;
// FootSoldier::weaponSound plays any id from 0 up, so silence needs a negative value; 0 would
// count as a real sound. Knight and Brute use this, and their blow on step 1 still does its
// damage. The death sound has the same test, which is why kBaseDeath is negative too.
constexpr int32_t kSilent = -1;
// Marks the five melee rows, whose attack never reads the projectile field. Only launch and cast
// read it, for the Missile and Bolt blows, and they hand it straight to MemoryManager::CreateUnit.
// A row changed from Melee to one of those blows therefore needs a real projectile code as well.
constexpr int32_t kNoProjectile = -1;

// Twins sit four places apart: Warrior and Skeleton, Knight and Brute, Archer and Berserk, Varik
// and Molral, so Archer at index 2 pairs with Berserk at 6. A row added to one half alone would
// break that. Twins need not match: Knight reaches 40 and Brute 30, and Varik strikes at 30 where
// Molral casts from 250. Designated initializers must follow the order of the struct's fields. The
// rows leave out facts, which has a default; a sound or projectile left out would become 0, not
// -1, and be taken as a real id.
const std::vector<FootSoldierData> kKinds = {
    {
        .name = "Warrior",
        .code = MM::cWarrior,
        .make = KindMaker<Warrior>,
        .width = 20,
        .height = 20,
        .speed = 2,
        .speedStep = 4,
        .attackSpeed = 10,
        .attackDistance = 30,
        .attackMultStop = 3,
        .attackMult = 4,
        .frozenProof = false,
        .pooled = false,
        .layer = L1,
        .fire = KindArt<unitsHumWarriorFire>,
        .stop = KindArt<unitsHumWarriorStop>,
        .run = KindArt<unitsHumWarriorRun>,
        .death = KindArt<unitsHumWarriorDeath>,
        .ringX = 25,
        .ringY = 15,
        .soundYesSir = S::S_hum_WARRIOR_what,
        .soundMoveOut = S::S_hum_WARRIOR_move,
        .soundAttack = S::S_hum_WARRIOR_attack,
        .soundReady = S::S_hum_WARRIOR_ready,
        .soundDeath = S::S_hum_WARRIOR_death,
        .weaponSound = S::S_weapons_hum_WARRIOR_HUM_WARRIOR_WEAPON,
        .weaponSoundAlways = false,
        .blow = Blow::Melee,
        .projectile = kNoProjectile,
    },
    {
        .name = "Knight",
        .code = MM::cKnight,
        .make = KindMaker<Knight>,
        .width = 30,
        .height = 40,
        .speed = 2,
        .speedStep = 7,
        .attackSpeed = 10,
        .attackDistance = 40,
        .attackMultStop = 4,
        .attackMult = 5,
        .frozenProof = false,
        .pooled = false,
        .layer = L1,
        .fire = KindArt<unitsHumKnigthFire>,
        .stop = KindArt<unitsHumKnigthStop>,
        .run = KindArt<unitsHumKnigthRun>,
        .death = KindArt<unitsHumKnigthDeath>,
        .ringX = 5,
        .ringY = 35,
        .soundYesSir = S::S_hum_KNIGHT_what,
        .soundMoveOut = S::S_hum_KNIGHT_move,
        .soundAttack = S::S_hum_KNIGHT_attack,
        .soundReady = S::S_hum_KNIGHT_ready,
        .soundDeath = kBaseDeath,
        .weaponSound = kSilent,
        .weaponSoundAlways = false,
        .blow = Blow::Melee,
        .projectile = kNoProjectile,
    },
    {
        .name = "Archer",
        .code = MM::cArcher,
        .make = KindMaker<Archer>,
        .width = 20,
        .height = 20,
        .speed = 2,
        .speedStep = 4,
        .attackSpeed = 3,
        .attackDistance = 250,
        .attackMultStop = 1,
        .attackMult = 1.5,
        .frozenProof = true,
        .pooled = true,
        .layer = L1,
        .fire = KindArt<unitsHumArcherFire>,
        .stop = KindArt<unitsHumArcherStop>,
        .run = KindArt<unitsHumArcherRun>,
        .death = KindArt<unitsHumArcherDeath>,
        .ringX = 15,
        .ringY = 20,
        .soundYesSir = S::S_hum_ARCHER_what,
        .soundMoveOut = S::S_hum_ARCHER_move,
        .soundAttack = S::S_hum_ARCHER_attack,
        .soundReady = S::S_hum_ARCHER_ready,
        .soundDeath = kBaseDeath,
        .weaponSound = S::S_weapons_hum_ARCHER_HUM_ARCHER_WEAPON,
        .weaponSoundAlways = false,
        .blow = Blow::Missile,
        .projectile = MM::cArcherLineBullet,
    },
    {
        .name = "Varik",
        .code = MM::cVarik,
        .make = KindMaker<Varik>,
        .width = 20,
        .height = 20,
        .speed = 2,
        .speedStep = 5,
        .attackSpeed = 5,
        .attackDistance = 30,
        .attackMultStop = 3,
        .attackMult = 4,
        .frozenProof = false,
        .pooled = false,
        .layer = L3,
        .fire = KindArt<unitsHumVarikFire>,
        .stop = KindArt<unitsHumVarikStop>,
        .run = KindArt<unitsHumVarikRun>,
        .death = KindArt<unitsHumVarikDeath>,
        .ringX = 25,
        .ringY = 15,
        .soundYesSir = S::S_hum_WARRIOR_what,
        .soundMoveOut = S::S_hum_WARRIOR_move,
        .soundAttack = S::S_hum_WARRIOR_attack,
        .soundReady = S::S_hum_WARRIOR_ready,
        .soundDeath = S::S_hum_WARRIOR_death,
        .weaponSound = S::S_weapons_hum_WARRIOR_HUM_WARRIOR_WEAPON,
        .weaponSoundAlways = false,
        .blow = Blow::Melee,
        .projectile = kNoProjectile,
    },
    {
        .name = "Skeleton",
        .code = MM::cSkeleton,
        .make = KindMaker<Skeleton>,
        .width = 20,
        .height = 20,
        .speed = 2,
        .speedStep = 4,
        .attackSpeed = 10,
        .attackDistance = 30,
        .attackMultStop = 3,
        .attackMult = 4,
        .frozenProof = false,
        .pooled = false,
        .layer = L1,
        .fire = KindArt<unitsNecrSkeletonFire>,
        .stop = KindArt<unitsNecrSkeletonStop>,
        .run = KindArt<unitsNecrSkeletonRun>,
        .death = KindArt<unitsNecrSkeletonDeath>,
        .ringX = 25,
        .ringY = 30,
        .soundYesSir = S::S_necr_SKELETON_what,
        .soundMoveOut = S::S_necr_SKELETON_move,
        .soundAttack = S::S_necr_SKELETON_attack,
        .soundReady = S::S_necr_SKELETON_ready,
        .soundDeath = S::S_necr_SKELETON_death,
        .weaponSound = S::S_weapons_necr_SKELETON_NECR_SKELETON_WEAPON,
        .weaponSoundAlways = false,
        .blow = Blow::Melee,
        .projectile = kNoProjectile,
    },
    {
        .name = "Brute",
        .code = MM::cBrute,
        .make = KindMaker<Brute>,
        .width = 20,
        .height = 20,
        .speed = 2,
        .speedStep = 4,
        .attackSpeed = 10,
        .attackDistance = 30,
        .attackMultStop = 3,
        .attackMult = 4,
        .frozenProof = false,
        .pooled = false,
        .layer = L1,
        .fire = KindArt<unitsNecrBruteFire>,
        .stop = KindArt<unitsNecrBruteStop>,
        .run = KindArt<unitsNecrBruteRun>,
        .death = KindArt<unitsNecrBruteDeath>,
        .ringX = 20,
        .ringY = 33,
        .soundYesSir = S::S_necr_BRUTE_what,
        .soundMoveOut = S::S_necr_BRUTE_move,
        .soundAttack = S::S_necr_BRUTE_attack,
        .soundReady = S::S_necr_BRUTE_ready,
        .soundDeath = S::S_necr_BRUTE_death,
        .weaponSound = kSilent,
        .weaponSoundAlways = false,
        .blow = Blow::Melee,
        .projectile = kNoProjectile,
    },
    {
        .name = "Berserk",
        .code = MM::cBerserk,
        .make = KindMaker<Berserk>,
        .width = 20,
        .height = 20,
        .speed = 2,
        .speedStep = 4,
        .attackSpeed = 3,
        .attackDistance = 250,
        .attackMultStop = 1,
        .attackMult = 1.5,
        .frozenProof = true,
        .pooled = false,
        .layer = L1,
        .fire = KindArt<unitsNecrBerserkFire>,
        .stop = KindArt<unitsNecrBerserkStop>,
        .run = KindArt<unitsNecrBerserkRun>,
        .death = KindArt<unitsNecrBerserkDeath>,
        .ringX = 13,
        .ringY = 10,
        .soundYesSir = S::S_necr_BERSERK_what,
        .soundMoveOut = S::S_necr_BERSERK_move,
        .soundAttack = S::S_necr_BERSERK_attack,
        .soundReady = S::S_necr_BERSERK_ready,
        .soundDeath = S::S_necr_BERSERK_death,
        .weaponSound = S::S_weapons_necr_BERSERK_NECR_BERSERK_WEAPON,
        .weaponSoundAlways = false,
        .blow = Blow::Missile,
        .projectile = MM::cBerserkDsk,
    },
    {
        .name = "Molral",
        .code = MM::cMolral,
        .make = KindMaker<Molral>,
        .width = 31,
        .height = 31,
        .speed = 2,
        .speedStep = 4,
        .attackSpeed = 3,
        .attackDistance = 250,
        .attackMultStop = 1,
        .attackMult = 1.5,
        .frozenProof = true,
        .pooled = false,
        .layer = L3,
        .fire = KindArt<unitsNecrMolralFire>,
        .stop = KindArt<unitsNecrMolralStop>,
        .run = KindArt<unitsNecrMolralRun>,
        .death = KindArt<unitsNecrMolralDeath>,
        .ringX = -10,
        .ringY = 10,
        .soundYesSir = S::S_necr_BERSERK_what,
        .soundMoveOut = S::S_necr_BERSERK_move,
        .soundAttack = S::S_necr_BERSERK_attack,
        .soundReady = S::S_necr_BERSERK_ready,
        .soundDeath = S::S_necr_BERSERK_death,
        .weaponSound = S::S_weapons_electric_arc,
        .weaponSoundAlways = true,
        .blow = Blow::Bolt,
        .projectile = MM::cElectro,
    },
};

}  // namespace

// Gives the table itself, not a copy, in the order written above. It is filled during static
// initialization, so static initializers in other source files must not call this or Row: it might
// not be built yet.
const std::vector<FootSoldierData>& FootSoldierKinds::All() {
  return kKinds;
}

// The result has to be a reference into kKinds, because FootSoldier stores it for its whole life;
// a row returned by value would leave that reference dangling. Codes are expected to be unique, as
// the code is all that picks the row.
const FootSoldierData& FootSoldierKinds::Row(int32_t code) {
  return KindRow(kKinds, code, "foot soldier");
}

// Hands over the whole table, so a new row is registered with no change here. All and Row read the
// table directly and do not depend on this call; only creation through the factory does.
void FootSoldierKinds::RegisterKinds() {
  RegisterKindRows(kKinds);
}

/*
 * Holds the rows from which SiegeEngine takes its numbers, sprites and projectile. Their
 * differences show in the fire cycle: the ballista launches on every third pass of its reload
 * gate, the catapult on every fourth. The table is filled during static initialization, so static
 * initializers in other source files must not rely on it.
 */
#include "Units/SiegeEngineKinds.h"

#include "Units/Humans/Ballista.h"
#include "Units/KindTable.h"
#include "Units/MemoryManager.h"
#include "Units/Necr/Catapult.h"
#include "img/atlas/code/unitsHumBallistaBase.h"
#include "img/atlas/code/unitsHumBallistaBase2.h"
#include "img/atlas/code/unitsHumBallistaFire.h"
#include "img/atlas/code/unitsNecrCatapultBase.h"
#include "img/atlas/code/unitsNecrCatapultBase2.h"
#include "img/atlas/code/unitsNecrCatapultFire.h"

namespace {

using M = MemoryManager;

// The ballista's bolt only draws the flight: the target is hit when it leaves. The catapult's
// stone core hurts by its blast where it lands.
const std::vector<SiegeEngineData> kKinds = {
    {
        .name = "Ballista",
        .code = M::cBallista,
        .make = KindMaker<Ballista>,
        .dx = 0,
        .dy = 0,
        .width = 40,
        .height = 40,
        .speed = 1,
        .speedStep = 1.8,
        .attackSpeed = 90,
        .attackDistance = 340,
        .weight = 1200,
        .track = KindArt<unitsHumBallistaBase>,
        .track2 = KindArt<unitsHumBallistaBase2>,
        .attack = KindArt<unitsHumBallistaFire>,
        .fireFrames = 3,
        .projectile = M::cBalistaLineBullet,
        .directHit = true,
        .ringDx = 5,
        .ringDy = 20,
        .pivotAtMiddle = true,
        .sortDown = false,
    },
    {
        .name = "Catapult",
        .code = M::cCatapult,
        .make = KindMaker<Catapult>,
        .dx = 0,
        .dy = 0,
        .width = 40,
        .height = 40,
        .speed = 1,
        .speedStep = 1.8,
        .attackSpeed = 45,
        .attackDistance = 340,
        .weight = 1200,
        .track = KindArt<unitsNecrCatapultBase>,
        .track2 = KindArt<unitsNecrCatapultBase2>,
        .attack = KindArt<unitsNecrCatapultFire>,
        .fireFrames = 4,
        .projectile = M::cCatapultCore,
        .directHit = false,
        .ringDx = -3,
        .ringDy = 20,
        .pivotAtMiddle = false,
        .sortDown = true,
    },
};

}  // namespace

// Gives the table itself, not a copy; it is const, so references to its rows hold until the
// program shuts down.
const std::vector<SiegeEngineData>& SiegeEngineKinds::All() {
  return kKinds;
}

// SiegeEngine keeps its row as a reference, so the result has to point into the table and not to a
// temporary.
const SiegeEngineData& SiegeEngineKinds::Row(int32_t code) {
  return KindRow(kKinds, code, "siege engine");
}

// A new machine joins by gaining a row. That row needs its maker and all three sprite makers,
// which the SiegeEngine constructor calls unchecked.
void SiegeEngineKinds::RegisterKinds() {
  RegisterKindRows(kKinds);
}

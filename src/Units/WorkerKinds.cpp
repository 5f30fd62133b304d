/*
 * Holds the constant table of the two workers and hands it out whole, by row or to the factory.
 * WorkerUnit takes its distances, castle, sprites and sounds from a row and keeps a reference to
 * it, so rows must stay in place and unchanged. The lookup and the registration are left to the
 * shared helpers of KindTable.h.
 */
#include "Units/WorkerKinds.h"
#include "Units/KindTable.h"

#include <stdexcept>
#include <string>

#include "Units/Humans/Peasant.h"
#include "Units/MemoryManager.h"
#include "Units/Necr/Worker.h"
#include "framework/Sound/SoundIds.h"
#include "img/atlas/code/unitsHumPeasantDeath.h"
#include "img/atlas/code/unitsHumPeasantFire.h"
#include "img/atlas/code/unitsHumPeasantRun.h"
#include "img/atlas/code/unitsHumPeasantRung.h"
#include "img/atlas/code/unitsHumPeasantRunw.h"
#include "img/atlas/code/unitsHumPeasantStop.h"
#include "img/atlas/code/unitsNecrWorkerDeath.h"
#include "img/atlas/code/unitsNecrWorkerFire.h"
#include "img/atlas/code/unitsNecrWorkerRun.h"
#include "img/atlas/code/unitsNecrWorkerRung.h"
#include "img/atlas/code/unitsNecrWorkerRunw.h"
#include "img/atlas/code/unitsNecrWorkerStop.h"

namespace {

using MM = MemoryManager;
using S = SoundIds;

// The fields must follow their order in WorkerData. A sprite maker left out would be a null
// pointer, and the WorkerUnit constructor calls each of them without a test. The vector is filled
// during static initialisation, so initialisers in other files must not count on its rows.
const std::vector<WorkerData> kKinds = {
    {
        .name = "Peasant",
        .code = MM::cPeasant,
        .facts = {.isWorker = true},
        .make = KindMaker<Peasant>,
        .minDistanceToLoad = 69,
        .castle = MM::cCastl,
        .repairTapClearsOrders = false,
        .ringX = 10,
        .ringY = 10,
        .run = KindArt<unitsHumPeasantRun>,
        .runGold = KindArt<unitsHumPeasantRung>,
        .runWood = KindArt<unitsHumPeasantRunw>,
        .stop = KindArt<unitsHumPeasantStop>,
        .fire = KindArt<unitsHumPeasantFire>,
        .death = KindArt<unitsHumPeasantDeath>,
        .soundWhat = S::S_hum_PEASANT_what,
        .soundMove = S::S_hum_PEASANT_move,
        .soundReady = S::S_hum_PEASANT_ready,
        .soundDeath = -1,  // keeps the soldier's death group
        .soundBuild = S::S_hum_PEASANT_bild,
        .soundChop = S::S_weapons_hum_PEASANT_HUM_PEASANT_WOOD_,
    },
    {
        .name = "Worker",
        .code = MM::cWorker,
        .facts = {.isWorker = true},
        .make = KindMaker<Worker>,
        .minDistanceToLoad = 60,
        .castle = MM::cNcastle,
        .repairTapClearsOrders = true,
        .ringX = 7,
        .ringY = 2,
        .run = KindArt<unitsNecrWorkerRun>,
        .runGold = KindArt<unitsNecrWorkerRung>,
        .runWood = KindArt<unitsNecrWorkerRunw>,
        .stop = KindArt<unitsNecrWorkerStop>,
        .fire = KindArt<unitsNecrWorkerFire>,
        .death = KindArt<unitsNecrWorkerDeath>,
        .soundWhat = S::S_necr_WORKER_what,
        .soundMove = S::S_necr_WORKER_move,
        .soundReady = S::S_necr_WORKER_ready,
        .soundDeath = S::S_necr_WORKER_death,
        .soundBuild = S::S_necr_WORKER_bild,
        .soundChop = S::S_weapons_necr_WORKER_NECR_WORKER_WOOD_,
    },
};

}  // namespace

// Returns the table itself, not a copy; UnitKinds keeps pointers to the facts inside these rows.
const std::vector<WorkerData>& WorkerKinds::All() {
  return kKinds;
}

// The result refers to the table's own row, so it may be kept for the whole run.
const WorkerData& WorkerKinds::Row(int32_t code) {
  return KindRow(kKinds, code, "worker");
}

// Hands over the whole table, so a row added above is registered without a change here.
void WorkerKinds::RegisterKinds() {
  RegisterKindRows(kKinds);
}

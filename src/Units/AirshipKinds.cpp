/*
 * Describes the two airships as table rows and offers them as a list, by type code and to the
 * factory. An AirshipKind keeps a reference to its row instead of a copy. The rows therefore have
 * to outlive every airship, which the constant table at namespace scope ensures.
 */
#include "Units/AirshipKinds.h"

#include "Units/Humans/Airship.h"
#include "Units/KindTable.h"
#include "Units/MemoryManager.h"
#include "Units/Necr/NAirship.h"
#include "framework/Sound/SoundIds.h"
#include "img/atlas/code/unitsHumAirshipBase.h"
#include "img/atlas/code/unitsHumAirshipShadow.h"
#include "img/atlas/code/unitsNecrNairshipBase.h"
#include "img/atlas/code/unitsNecrNairshipShadow.h"

namespace {

using M = MemoryManager;
using S = SoundIds;

// NAirship gives this for moving out, attacking and being ready, so that selecting it is the one
// action with a sound of its own.
constexpr int32_t kSilent = -1;

// The initialisers must keep the field order of AirshipData, or the table does not compile.
const std::vector<AirshipData> kKinds = {
    {
        .name = "Airship",
        .code = M::cAirship,
        .facts = {.opponentIgnores = true},
        .make = KindMaker<Airship>,
        .body = KindArt<unitsHumAirshipBase>,
        .shadow = KindArt<unitsHumAirshipShadow>,
        .ringX = 20,
        .ringY = 45,
        .soundMoveOut = S::S_hum_AIRSHIP_move,
        .soundAttack = S::S_hum_AIRSHIP_attack,
        .soundReady = S::S_hum_AIRSHIP_ready,
        .soundSelect = S::S_hum_AIRSHIP_what1,
    },
    {
        .name = "NAirship",
        .code = M::cNAirship,
        .facts = {.opponentIgnores = true},
        .make = KindMaker<NAirship>,
        .body = KindArt<unitsNecrNairshipBase>,
        .shadow = KindArt<unitsNecrNairshipShadow>,
        .ringX = 18,
        .ringY = 47,
        .soundMoveOut = kSilent,
        .soundAttack = kSilent,
        .soundReady = kSilent,
        .soundSelect = S::S_necr_AIRSHIP_what,
    },
};

}  // namespace

const std::vector<AirshipData>& AirshipKinds::All() {
  return kKinds;
}

const AirshipData& AirshipKinds::Row(int32_t code) {
  return KindRow(kKinds, code, "airship");
}

// Works from the table alone, so a row added above is registered without a change here.
void AirshipKinds::RegisterKinds() {
  RegisterKindRows(kKinds);
}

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

constexpr int32_t kSilent = -1;

template <class Art>
std::shared_ptr<mySeparateImage> art() {
  return std::make_shared<Art>();
}

template <class Kind>
std::shared_ptr<myUnit> make(int32_t x, int32_t y, int32_t side,
                             const std::optional<std::string>& id) {
  return std::make_shared<Kind>(x, y, side, id.value_or(std::string()));
}

const std::vector<AirshipData> kKinds = {
    {
        .name = "Airship",
        .code = M::cAirship,
        .make = make<Airship>,
        .body = art<unitsHumAirshipBase>,
        .shadow = art<unitsHumAirshipShadow>,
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
        .make = make<NAirship>,
        .body = art<unitsNecrNairshipBase>,
        .shadow = art<unitsNecrNairshipShadow>,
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

void AirshipKinds::RegisterKinds() {
  RegisterKindRows(kKinds);
}

/*
 * Holds the constant tables that describe ships and shipyards, and answers lookups in them by type
 * code. A row also carries the function that makes its unit, so registration hands the same rows
 * to the factory. Ships refer to their shipyard by code through home, while the pairing of the
 * factions' ships rests on row order alone.
 */
#include "Units/ShipKinds.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Resources.h"
#include "Units/Humans/Shipyard.h"
#include "Units/Humans/SimpleShip.h"
#include "Units/Humans/Tanker.h"
#include "Units/KindTable.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Oil.h"
#include "Units/Necr/NShip.h"
#include "Units/Necr/NTanker.h"
#include "Units/Necr/Nshipyard.h"
#include "framework/Sound/SoundIds.h"
#include "img/atlas/code/buildingsHumShipyardAnim.h"
#include "img/atlas/code/buildingsHumShipyardMake.h"
#include "img/atlas/code/buildingsNecrNshipyardAnim.h"
#include "img/atlas/code/buildingsNecrNshipyardMake.h"
#include "img/atlas/code/myTranslator.h"
#include "img/atlas/code/unitsHumShipAnim.h"
#include "img/atlas/code/unitsHumShipBase.h"
#include "img/atlas/code/unitsHumShipDestroyed.h"
#include "img/atlas/code/unitsHumShipWat1.h"
#include "img/atlas/code/unitsHumShipWat2.h"
#include "img/atlas/code/unitsHumTankerBase.h"
#include "img/atlas/code/unitsNecrNshipBase.h"
#include "img/atlas/code/unitsNecrNtankerBase.h"

namespace {

using M = MemoryManager;
using S = SoundIds;
using T = myTranslator;
using Id = std::optional<std::string>;

// Gives each art class a plain function with one common signature, so that a table row can store
// it as a pointer and the sprite is made only when asked for. The flag goes straight to the art's
// constructor.
template <class Art>
std::shared_ptr<mySeparateImage> buildingArt(bool reverse) {
  return std::make_shared<Art>(reverse);
}

constexpr int32_t TECH_SHIPYARD = Resources::TECH_SHIPYARD;

// Order matters: Twin pairs rows 0 and 1, then 2 and 3, so new kinds must be added two at a time,
// starting at an even index. Fields a row leaves out keep the defaults of ShipData, such as a 32
// by 32 body, no wake and -1 for a sound.
const std::vector<ShipData> kShips = {
    {.name = "Tanker",
     .code = M::cTanker,
     .attackDistance = 40,
     .body = KindArt<unitsHumTankerBase>,
     .wreck = KindArt<unitsHumShipWat1>,
     .home = M::cShipyard,
     .make = KindMaker<Tanker>},
    {.name = "NTanker",
     .code = M::cNTanker,
     .attackDistance = 40,
     .body = KindArt<unitsNecrNtankerBase>,
     .wreck = KindArt<unitsHumShipWat2>,
     .home = M::cNshipyard,
     .make = KindMaker<NTanker>},
    {.name = "SimpleShip",
     .code = M::cSimpleShip,
     .attackDistance = 400,
     .body = KindArt<unitsHumShipBase>,
     .wreck = KindArt<unitsHumShipDestroyed>,
     .wake = KindArt<unitsHumShipAnim>,
     .selectSound = S::S_hum_SIMPLE_what,
     .moveSound = S::S_hum_SIMPLE_move,
     .attackSound = S::S_hum_SIMPLE_attack,
     .readySound = S::S_hum_SIMPLE_ready,
     .burstGap = 15,
     .make = KindMaker<SimpleShip>},
    {.name = "NShip",
     .code = M::cNShip,
     .attackDistance = 350,
     .body = KindArt<unitsNecrNshipBase>,
     .wreck = KindArt<unitsHumShipDestroyed>,
     .selectSound = S::S_necr_SIMPLE_what,
     .moveSound = S::S_necr_SIMPLE_move,
     .attackSound = S::S_necr_SIMPLE_attack,
     .readySound = S::S_necr_SIMPLE_ready,
     .burstGap = 5,
     .make = KindMaker<NShip>},
};

// Rows are found by code, so their order carries no meaning here. Neither row sets the exit step,
// so both start with 3 by 3; a shipyard that seeks water replaces it once it finds some.
const std::vector<ShipyardData> kShipyards = {
    {.building = {.name = "Shipyard",
                  .code = M::cShipyard,
                  .facts = {.isShipyard = true},
                  .dx = 10,
                  .dy = 10,
                  .width = 171,
                  .height = 121,
                  .power = -8,
                  .techLevel = TECH_SHIPYARD,
                  .alwaysTall = true,
                  .rally = true,
                  .construction = buildingArt<buildingsHumShipyardMake>,
                  .work = {buildingArt<buildingsHumShipyardAnim>},
                  .damage = T::buildingsHumShipyardDamage,
                  .colours = {T::buildingsHumShipyardColorShipyard_19,
                              T::buildingsHumShipyardColorShipyard_21,
                              T::buildingsHumShipyardColorShipyard_20,
                              T::buildingsHumShipyardColorShipyard_22},
                  .make = KindMaker<Shipyard>},
     .seeksWater = true},
    {.building = {.name = "Nshipyard",
                  .code = M::cNshipyard,
                  .facts = {.isShipyard = true},
                  .dx = 40,
                  .dy = 40,
                  .width = 120,
                  .height = 120,
                  .techLevel = TECH_SHIPYARD,
                  .rally = true,
                  .construction = buildingArt<buildingsNecrNshipyardMake>,
                  .work = {buildingArt<buildingsNecrNshipyardAnim>},
                  .damage = T::buildingsNecrNshipyardDamage,
                  .colours = {T::buildingsNecrNshipyardColorNshipyard_19,
                              T::buildingsNecrNshipyardColorNshipyard_21,
                              T::buildingsNecrNshipyardColorNshipyard_20,
                              T::buildingsNecrNshipyardColorNshipyard_22},
                  .make = KindMaker<Nshipyard>},
     .seeksWater = false},
};

}  // namespace

// Callers may keep references to rows, because the table is constant and is never resized.
const std::vector<ShipData>& ShipKinds::Ships() {
  return kShips;
}

const std::vector<ShipyardData>& ShipKinds::Shipyards() {
  return kShipyards;
}

const ShipData& ShipKinds::Row(int32_t code) {
  return KindRow(kShips, code, "ship");
}

// Searches by hand because the code sits inside the nested building row, not at the top as in a
// ship row. An unknown code throws rather than giving back a default row.
const ShipyardData& ShipKinds::ShipyardRow(int32_t code) {
  for (const ShipyardData& row : kShipyards) {
    if (row.building.code == code) return row;
  }
  throw std::out_of_range("no shipyard of type " + std::to_string(code));
}

// The rows come in twins, the Human kind first.
std::optional<int32_t> ShipKinds::Twin(int32_t code, int32_t faction) {
  for (std::size_t i = 0; i < kShips.size(); ++i) {
    if (kShips[i].code != code) continue;
    // Flipping the lowest bit of the index gives the partner: 2 becomes 3 and 3 becomes 2. The
    // ship's own row is tried first, so a ship already of the faction is returned unchanged. The
    // partner's index stays in range only while the table has an even number of rows.
    for (const std::size_t row : {i, i ^ 1}) {
      // All bits of the faction must be present in the code, not just some of them.
      if ((kShips[row].code & faction) == faction) return kShips[row].code;
    }
  }
  // Reached when no row has the code, or when neither ship of the pair carries the faction.
  return std::nullopt;
}

void ShipKinds::RegisterKinds() {
  RegisterKindRows(kShips);
  // Registered one by one, since the code and the maker lie in the nested building row.
  for (const ShipyardData& row : kShipyards) M::RegisterKind(row.building.code, row.building.make);
  // The oil patch has no table row, so it gets its own maker, which ignores the side and the
  // identifier.
  M::RegisterKind(M::cOil, [](int32_t x, int32_t y, int32_t, const Id&) {
    return std::make_shared<Oil>(x, y);
  });
}

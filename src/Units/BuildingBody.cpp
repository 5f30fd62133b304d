/*
 * Finds the body box of a building type by searching the plain building, shipyard and tower tables
 * in turn. The first row with the code wins, and a code found in none gives nullopt.
 */
#include "Units/BuildingBody.h"

#include "Units/BuildingKinds.h"
#include "Units/ShipKinds.h"
#include "Units/TowerKinds.h"

std::optional<BuildingBody> BuildingBody::Of(int32_t code) {
  for (const BuildingData& row : BuildingKinds::All()) {
    if (row.code == code) return BuildingBody{row.dx, row.dy, row.width, row.height};
  }
  for (const ShipyardData& row : ShipKinds::Shipyards()) {
    const BuildingData& yard = row.building;
    if (yard.code == code) return BuildingBody{yard.dx, yard.dy, yard.width, yard.height};
  }
  for (const TowerData& row : TowerKinds::All()) {
    if (row.code == code) return BuildingBody{row.dx, row.dy, row.width, row.height};
  }
  return std::nullopt;
}

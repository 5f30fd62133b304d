#pragma once

#include <cstdint>
#include <vector>

#include "Units/ShipData.h"
#include "Units/ShipyardData.h"

// The tables of the tankers, warships and shipyards of both factions, and their registration in
// the factory together with the oil patch.
class ShipKinds {
 public:
  // Every ship row, each Human kind next to its Necromant twin.
  static const std::vector<ShipData>& Ships();
  static const std::vector<ShipyardData>& Shipyards();
  // The row of a type code; throws for a code without one.
  static const ShipData& Row(int32_t code);
  static const ShipyardData& ShipyardRow(int32_t code);
  static void RegisterKinds();
};

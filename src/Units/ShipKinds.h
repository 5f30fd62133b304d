#pragma once

#include <cstdint>
#include <optional>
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
  // The ship of the faction (a faction bit) that does the work of the ship of this type code: its
  // twin, or itself when it is of that faction already; none for a code without a ship row or a
  // faction of neither.
  static std::optional<int32_t> Twin(int32_t code, int32_t faction);
  static void RegisterKinds();
};

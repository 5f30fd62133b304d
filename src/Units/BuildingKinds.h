#pragma once

#include <cstdint>
#include <vector>

#include "Units/BuildingData.h"

// The table of the castles, barracks, magic buildings and plain buildings of both factions, and
// their registration in the factory.
class BuildingKinds {
 public:
  // Every row, each Human kind next to its Necromant twin.
  static const std::vector<BuildingData>& All();
  // The row of a type code; throws for a code without one.
  static const BuildingData& Row(int32_t code);
  // Puts a factory row for each kind of the table in MemoryManager.
  static void RegisterKinds();
};

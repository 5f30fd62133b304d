#pragma once

#include <cstdint>
#include <vector>

#include "Units/FootSoldierData.h"

// The table of the eight foot fighting units and their registration in the factory.
class FootSoldierKinds {
 public:
  // Every row, Human kinds first, each Necromant twin at the same position of its half.
  static const std::vector<FootSoldierData>& All();
  // The row of a type code; throws for a code without one.
  static const FootSoldierData& Row(int32_t code);
  // Puts a factory row for each of the eight kinds in MemoryManager, with the row's maker.
  static void RegisterKinds();
};

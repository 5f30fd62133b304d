#pragma once

#include <cstdint>
#include <vector>

#include "Units/TowerData.h"

// The table of the six towers and their registration in the factory.
class TowerKinds {
 public:
  // Every row, each Human tower next to its Necromant twin.
  static const std::vector<TowerData>& All();
  // The row of a type code; throws for a code without one.
  static const TowerData& Row(int32_t code);
  // Puts a factory row for each tower in MemoryManager, with the row's maker.
  static void RegisterKinds();
};

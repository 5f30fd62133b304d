#pragma once

#include <cstdint>
#include <vector>

#include "Units/SiegeEngineData.h"

// The table of the two siege engines and their registration in the factory.
class SiegeEngineKinds {
 public:
  // The Human machine, then its Necromant twin.
  static const std::vector<SiegeEngineData>& All();
  // The row of a type code; throws for a code without one.
  static const SiegeEngineData& Row(int32_t code);
  static void RegisterKinds();
};

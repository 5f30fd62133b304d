#pragma once

#include <cstdint>
#include <vector>

#include "Units/AirshipData.h"

// The table of the two airships and their registration in the factory.
class AirshipKinds {
 public:
  // The Human airship, then its Necromant twin.
  static const std::vector<AirshipData>& All();
  // The row of a type code; throws for a code without one.
  static const AirshipData& Row(int32_t code);
  static void RegisterKinds();
};

#pragma once

#include <cstdint>

#include "Units/KindFacts.h"

// Every family of map objects adds its kinds to the factory here, once per run, before the first
// map is read.
class UnitKinds {
 public:
  static void RegisterAll();
  // The facts of the row of a type code, whatever its family; the defaults for a code without
  // one.
  static const KindFacts& Facts(int32_t code);
};

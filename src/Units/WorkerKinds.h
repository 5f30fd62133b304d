#pragma once

#include <cstdint>
#include <vector>

#include "Units/WorkerData.h"

// The table of the two workers and their registration in the factory.
class WorkerKinds {
 public:
  // The Human worker first, then its Necromant twin.
  static const std::vector<WorkerData>& All();
  // The row of a type code; throws for a code without one.
  static const WorkerData& Row(int32_t code);
  static void RegisterKinds();
};

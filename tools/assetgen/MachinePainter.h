#pragma once

#include <optional>

#include "ArtJob.h"
#include "KeyTable.h"

// Siege engines, ships, tankers and airships with their tracks, attack frames, wakes, wrecks and
// shadows, one frame (or block of frames) per heading, and their portraits.
class MachinePainter {
 public:
  static std::optional<ArtJob> jobFor(const KeyRow& row);
};

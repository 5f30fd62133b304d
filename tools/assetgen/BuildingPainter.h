#pragma once

#include <optional>

#include "ArtJob.h"
#include "KeyTable.h"

// The buildings and towers of both factions, each in its own shape and size: construction stages
// (frame 0 finished, then less and less built, with scaffolding), work animations, turrets, the
// side-colour overlays (flags and trim in blue, green, red or yellow), the damage overlay and the
// portrait. All layers of a building share one canvas so they line up.
class BuildingPainter {
 public:
  static std::optional<ArtJob> jobFor(const KeyRow& row);
};

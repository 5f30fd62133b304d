#pragma once

#include <optional>

#include "ArtJob.h"
#include "KeyTable.h"

// Unit decorations (health and garrison bars, side rings, rank badge, status), markers and flags,
// projectiles, explosions, dust, lamps, particle textures and pictograms.
class EffectPainter {
 public:
  static std::optional<ArtJob> jobFor(const KeyRow& row);
};

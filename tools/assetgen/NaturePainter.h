#pragma once

#include <optional>
#include <string>

#include "ArtJob.h"
#include "KeyTable.h"

// Trees, the oil patch, the gold mine, craters, terrain tiles and the fog edges.
class NaturePainter {
 public:
  static std::optional<ArtJob> jobFor(const KeyRow& row);
  // A 32 x 32 terrain tile; its look follows from the name (grass, dirt, rock, water, shore_*,
  // snow, snowrock, ice, deadgrass).
  // "water_waves" is the 256 x 256 sea that scrolls under water maps, "water_veil" the
  // see-through water over it.
  static ArtJob terrainJob(const std::string& name);
  // The terrain picture of an object's map tile ("units1/peas"): a restored game draws it where
  // the object itself stands again, so it shows nothing.
  static ArtJob objectTileJob(const std::string& name);

  static constexpr const char* kSeaPicture = "water_waves";
  static constexpr const char* kWaterVeil = "water_veil";
};

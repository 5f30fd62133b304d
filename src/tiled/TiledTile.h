#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "tiled/TiledImage.h"
#include "tiled/TiledProperties.h"

// One tile of a tileset; in a collection tileset it carries its own picture.
struct TiledTile {
  static TiledTile fromXml(const pugi::xml_node& tile);

  uint32_t id = 0;
  std::string rawTerrain;  // the `terrain` attribute as written
  double probability = std::numeric_limits<double>::quiet_NaN();  // NaN: absent
  TiledProperties properties;
  TiledImage image;
};

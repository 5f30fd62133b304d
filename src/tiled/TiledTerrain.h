#pragma once

#include <cstdint>
#include <string>

#include "tiled/TiledProperties.h"

// A terrain type of a tileset; kept as read, the game does not use it.
struct TiledTerrain {
  static TiledTerrain fromXml(const pugi::xml_node& terrain);

  std::string name;
  int32_t tile = 0;
  TiledProperties properties;
};

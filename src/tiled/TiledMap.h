#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tiled/TiledLayers.h"
#include "tiled/TiledProperties.h"
#include "tiled/TiledTilesets.h"

// A TMX map as read: its size, tilesets and layers. Only the size, the tilesets and the tile
// layers matter to the game; the rest is kept as written.
class TiledMap {
 public:
  // Throws TiledError for an infinite map, a map above the size cap, a tile layer of another
  // size than the map, tile layers above the cap on their cells together, or a layer that
  // cannot be read.
  static std::unique_ptr<TiledMap> fromXml(const pugi::xml_node& root);

  std::string version = "?";
  std::string orientation;
  uint32_t width = 0;  // in cells
  uint32_t height = 0;
  uint32_t tileWidth = 0;
  uint32_t tileHeight = 0;
  uint32_t backgroundColor = 0xFFFFFF;
  TiledProperties properties;
  TiledTilesets tilesets;
  std::string description;
  TiledLayers layers;
};

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tiled/TiledLayer.h"
#include "tiled/TiledUtils.h"

// A layer of gids, one per cell. Throws TiledError for a layer above the size cap, without
// data, with data it cannot decode, or with fewer or more gids than its cells.
class TiledTileLayer : public TiledLayer {
 public:
  static std::unique_ptr<TiledTileLayer> fromXml(const pugi::xml_node& node);

  // The attributes of the first `data` child; none when absent.
  std::optional<std::string> encoding;
  std::optional<std::string> compression;
  TileRows data;  // `height` rows of `width` gids, flip bits kept
};

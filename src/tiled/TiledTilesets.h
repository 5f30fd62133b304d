#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tiled/TiledTileset.h"

// The map's tilesets in file order, and by name (of two with one name, the later is found).
class TiledTilesets {
 public:
  void add(TiledTileset tileset);

  // Null out of range or for an unknown name.
  const TiledTileset* getTileset(size_t index) const;
  const TiledTileset* getTilesetByName(const std::string& name) const;
  size_t size() const { return list_.size(); }

  // The picture of a cell's gid: the first tileset in file order that answers decides, so a gid
  // with a flip bit set has none. Null when no tileset answers.
  const TiledImage* imageForGid(uint32_t gid) const;
  // The tileset the map editor gives a gid to: the one with the highest first gid not above it
  // (the later of equals). Null below every first gid.
  const TiledTileset* ownerOf(uint32_t gid) const;

 private:
  std::vector<TiledTileset> list_;
  std::map<std::string, size_t> byName_;
};

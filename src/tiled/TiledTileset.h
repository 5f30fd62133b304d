#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/Geometry.h"
#include "tiled/TiledImage.h"
#include "tiled/TiledTerrain.h"
#include "tiled/TiledTile.h"

// A tileset embedded in the map: either one picture (an image tileset) or a collection of
// tiles with a picture each. A reference to an external file has neither and matches no gid.
struct TiledTileset {
  static TiledTileset fromXml(const pugi::xml_node& tileset);

  bool isImageTileset() const { return !image.source.empty(); }
  bool isExternal() const { return !source.empty(); }
  // A gid of the sheet past its first: Tiled cuts the picture into tiles, the game does not.
  // Without a tile count the sheet reaches up to the next tileset.
  bool holdsSheetTile(uint32_t gid) const;
  // The picture of a gid at or above `firstGid`: an image tileset answers only its first gid,
  // a collection the tile whose id is the gid's offset. Null when it does not answer.
  const TiledImage* imageForGid(uint32_t gid) const;

  uint32_t firstGid = 0;
  std::string source;  // the external tileset file it refers to; empty when embedded
  std::string name;
  uint32_t tileCount = 0;
  uint32_t tileWidth = 0;
  uint32_t tileHeight = 0;
  uint32_t spacing = 0;
  uint32_t margin = 0;
  platform::Point tileOffset;
  TiledImage image;
  std::map<std::string, TiledTerrain> terrain;
  std::map<uint32_t, TiledTile> tiles;
};

/*
 * Reads a tileset element and decides which gids it answers for. Gids count from `firstGid`, and a
 * non-empty picture source marks the tileset as a sheet instead of a collection. imageForGid finds
 * what can be drawn, and holdsSheetTile recognises the rest of a sheet.
 */
#include "tiled/TiledTileset.h"

#include <iterator>
#include <pugixml.hpp>

#include "tiled/TiledUtils.h"

TiledTileset TiledTileset::fromXml(const pugi::xml_node& tileset) {
  TiledTileset result;
  result.firstGid = TiledUtils::readUint(tileset, "firstgid");
  result.source = TiledUtils::readText(tileset, "source");
  result.name = TiledUtils::readText(tileset, "name");
  result.tileCount = TiledUtils::readUint(tileset, "tilecount");
  result.tileWidth = TiledUtils::readUint(tileset, "tilewidth");
  result.tileHeight = TiledUtils::readUint(tileset, "tileheight");
  result.spacing = TiledUtils::readUint(tileset, "spacing");
  result.margin = TiledUtils::readUint(tileset, "margin");
  const auto offsets = tileset.children("tileoffset");
  // The offset is taken only when there is exactly one such element; otherwise it keeps its
  // default.
  if (std::distance(offsets.begin(), offsets.end()) == 1) {
    const pugi::xml_node offset = *offsets.begin();
    result.tileOffset = {TiledUtils::readReal(offset, "x", 0),
                         TiledUtils::readReal(offset, "y", 0)};
  }
  result.image = TiledImage::fromXml(tileset.child("image"));
  for (const pugi::xml_node terrain : tileset.child("terraintypes").children("terrain")) {
    TiledTerrain read = TiledTerrain::fromXml(terrain);
    // Of two terrains with one name the later stays; the tiles below follow the same rule by id.
    result.terrain.insert_or_assign(read.name, std::move(read));
  }
  for (const pugi::xml_node tile : tileset.children("tile")) {
    TiledTile read = TiledTile::fromXml(tile);
    result.tiles.insert_or_assign(read.id, std::move(read));
  }
  return result;
}

// The first test also keeps the unsigned subtraction from wrapping. With `firstGid` 10, a
// collection looks up gid 13 as tile id 3, while a sheet answers 10 alone.
const TiledImage* TiledTileset::imageForGid(uint32_t gid) const {
  if (gid < firstGid) return nullptr;
  if (isImageTileset()) return gid == firstGid ? &image : nullptr;
  const auto tile = tiles.find(gid - firstGid);
  return tile == tiles.end() ? nullptr : &tile->second.image;
}

// The first gid is left out because imageForGid answers it. With `firstGid` 10 and a count of 4,
// gids 11 to 13 are held and 14 is not.
bool TiledTileset::holdsSheetTile(uint32_t gid) const {
  if (!isImageTileset() || gid <= firstGid) return false;
  return tileCount == 0 || gid - firstGid < tileCount;
}

/*
 * Copies one `tile` element of a tileset, with its properties and picture, into a TiledTile.
 */
#include "tiled/TiledTile.h"

#include <pugixml.hpp>

#include "tiled/TiledUtils.h"

TiledTile TiledTile::fromXml(const pugi::xml_node& tile) {
  TiledTile result;
  result.id = TiledUtils::readUint(tile, "id");
  result.rawTerrain = TiledUtils::readText(tile, "terrain");
  // NaN also results from text that is not a number, while an empty attribute gives 0.
  result.probability =
      TiledUtils::readReal(tile, "probability", std::numeric_limits<double>::quiet_NaN());
  result.properties = TiledProperties::fromXml(tile);
  result.image = TiledImage::fromXml(tile.child("image"));
  return result;
}

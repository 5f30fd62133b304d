/*
 * Copies one `terrain` element into a TiledTerrain; `tile` is read as signed, so -1 stays -1.
 */
#include "tiled/TiledTerrain.h"

#include <pugixml.hpp>

#include "tiled/TiledUtils.h"

TiledTerrain TiledTerrain::fromXml(const pugi::xml_node& terrain) {
  TiledTerrain result;
  result.name = TiledUtils::readText(terrain, "name");
  result.tile = TiledUtils::readInt(terrain, "tile");
  result.properties = TiledProperties::fromXml(terrain);
  return result;
}

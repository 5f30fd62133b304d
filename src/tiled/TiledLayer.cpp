/*
 * Fills the fields common to the layer kinds from the layer's element; a layer without an
 * "opacity" attribute counts as fully opaque.
 */
#include "tiled/TiledLayer.h"

#include <pugixml.hpp>

#include "tiled/TiledUtils.h"

void TiledLayer::readCommon(const pugi::xml_node& layer) {
  name = TiledUtils::readText(layer, "name");
  width = TiledUtils::readUint(layer, "width");
  height = TiledUtils::readUint(layer, "height");
  opacity = TiledUtils::readReal(layer, "opacity", 1);
  visible = TiledUtils::readVisible(layer);
  properties = TiledProperties::fromXml(layer);
}

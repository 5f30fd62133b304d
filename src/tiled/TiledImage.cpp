/*
 * Reads a picture's source, size and transparent colour from its element; without a "trans"
 * attribute the colour stays -1, which marks none.
 */
#include "tiled/TiledImage.h"

#include <pugixml.hpp>

#include "tiled/TiledUtils.h"

TiledImage TiledImage::fromXml(const pugi::xml_node& image) {
  TiledImage result;
  result.source = TiledUtils::readText(image, "source");
  result.width = TiledUtils::readUint(image, "width");
  result.height = TiledUtils::readUint(image, "height");
  if (const pugi::xml_attribute trans = image.attribute("trans")) {
    result.transparentColor = static_cast<int32_t>(TiledUtils::colorStringToUint(trans.value()));
  }
  return result;
}

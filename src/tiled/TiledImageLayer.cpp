/*
 * Builds an image layer from the shared layer attributes and its "image" child element.
 */
#include "tiled/TiledImageLayer.h"

#include <pugixml.hpp>

std::unique_ptr<TiledImageLayer> TiledImageLayer::fromXml(const pugi::xml_node& node) {
  auto layer = std::make_unique<TiledImageLayer>();
  layer->readCommon(node);
  layer->image = TiledImage::fromXml(node.child("image"));
  return layer;
}

#pragma once

#include <memory>

#include "tiled/TiledImage.h"
#include "tiled/TiledLayer.h"

// A layer of one picture; kept as read, the game does not draw it.
class TiledImageLayer : public TiledLayer {
 public:
  static std::unique_ptr<TiledImageLayer> fromXml(const pugi::xml_node& node);

  TiledImage image;
};

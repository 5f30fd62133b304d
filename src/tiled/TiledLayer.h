#pragma once

#include <cstdint>
#include <string>

#include "tiled/TiledProperties.h"

// What the three kinds of layer share.
class TiledLayer {
 public:
  virtual ~TiledLayer() = default;

  std::string name;
  uint32_t width = 0;
  uint32_t height = 0;
  double opacity = 1;
  bool visible = true;
  TiledProperties properties;

 protected:
  void readCommon(const pugi::xml_node& layer);
};

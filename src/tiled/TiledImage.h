#pragma once

#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
}

// A picture that a tileset, a tile or an image layer refers to.
struct TiledImage {
  // Without an `image` element the source stays empty.
  static TiledImage fromXml(const pugi::xml_node& image);

  std::string source;  // the path as written in the map
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t transparentColor = -1;  // -1: none
};

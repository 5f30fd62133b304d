#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "tiled/TiledProperties.h"

// One object of an object layer: a shape, or a tile when it has a gid.
struct TiledObject {
  static constexpr uint32_t RECTANGLE = 0;
  static constexpr uint32_t ELLIPSE = 1;
  static constexpr uint32_t POLYGON = 2;
  static constexpr uint32_t POLYLINE = 3;

  // Throws TiledError for a polygon or polyline point that is not two numbers.
  static TiledObject fromXml(const pugi::xml_node& object);

  std::string name;  // empty: none
  std::string type;  // empty: none
  uint32_t gid = 0;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  bool visible = true;
  TiledProperties properties;
  uint32_t shape = RECTANGLE;
  std::vector<platform::Point> points;  // of a polygon or polyline
};

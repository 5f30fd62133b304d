/*
 * Turns one `object` element into a TiledObject. The plain attributes are copied first through
 * TiledUtils, then a child element decides the shape. For a polygon or polyline the `points` text
 * is split at blanks and at the comma inside each entry, and a malformed entry throws out of the
 * whole read.
 */
#include "tiled/TiledObject.h"

#include <pugixml.hpp>
#include <string_view>

#include "tiled/TiledError.h"
#include "tiled/TiledUtils.h"

namespace {

// An entry must hold exactly one comma: "16,8" gives the point 16, 8, while "16" and "16,8,2" both
// throw.
platform::Point parsePoint(std::string_view entry) {
  const size_t comma = entry.find(',');
  if (comma == std::string_view::npos || entry.find(',', comma + 1) != std::string_view::npos) {
    throw TiledError("Invalid poly point: " + std::string(entry));
  }
  return {TiledUtils::toReal(entry.substr(0, comma)), TiledUtils::toReal(entry.substr(comma + 1))};
}

// Entries are split at single blanks, so two blanks in a row give an empty, invalid entry.
std::vector<platform::Point> parsePoints(std::string_view text) {
  std::vector<platform::Point> points;
  size_t start = 0;
  while (true) {
    const size_t blank = text.find(' ', start);
    // At the last entry `blank` is npos, so the length wraps to a huge number and substr cuts it
    // at the end of the text. An empty text still yields one entry, which is empty and throws.
    points.push_back(parsePoint(text.substr(start, blank - start)));
    if (blank == std::string_view::npos) return points;
    start = blank + 1;
  }
}

}  // namespace

TiledObject TiledObject::fromXml(const pugi::xml_node& object) {
  TiledObject result;
  result.name = TiledUtils::readText(object, "name");
  result.type = TiledUtils::readText(object, "type");
  result.gid = TiledUtils::readUint(object, "gid");
  result.x = TiledUtils::readInt(object, "x");
  result.y = TiledUtils::readInt(object, "y");
  result.width = TiledUtils::readUint(object, "width");
  result.height = TiledUtils::readUint(object, "height");
  result.visible = TiledUtils::readVisible(object);
  result.properties = TiledProperties::fromXml(object);
  // The first match wins, ellipse before polygon before polyline. With none of these children the
  // shape stays RECTANGLE, the field's default.
  if (object.child("ellipse")) {
    result.shape = ELLIPSE;
  } else if (const pugi::xml_node polygon = object.child("polygon")) {
    result.shape = POLYGON;
    result.points = parsePoints(polygon.attribute("points").value());
  } else if (const pugi::xml_node polyline = object.child("polyline")) {
    result.shape = POLYLINE;
    result.points = parsePoints(polyline.attribute("points").value());
  }
  return result;
}

#pragma once

#include <cairo.h>

#include <cstdint>
#include <utility>
#include <vector>

// Drawing pieces the campaign tiles and the page pictures share.
class Shapes {
 public:
  using Points = std::vector<std::pair<double, double>>;

  static void Colour(cairo_t* cr, std::uint32_t rgb, double alpha = 1);
  // Fills the current path, then outlines it.
  static void FillAndStroke(cairo_t* cr, std::uint32_t fill, std::uint32_t line, double width);
  static void Polygon(cairo_t* cr, const Points& points);
  // A sword pointing along `angle` (radians, 0 = down) from its pommel at (x, y).
  static void Sword(cairo_t* cr, double x, double y, double angle, double length);
  // A vertical gradient over the whole picture, `top` to `bottom`.
  static void Backdrop(cairo_t* cr, double width, double height, std::uint32_t top,
                       std::uint32_t bottom);
};

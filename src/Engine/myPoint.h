#pragma once

#include <cstdint>
#include <string>

#include "platform/Geometry.h"

// A position in map pixels, in the world's unscaled coordinates. Coordinates keep their
// fractions; the cell of a point is its coordinates divided by the cell size, cut towards zero.
class myPoint {
 public:
  static constexpr int32_t TileDX = 32;
  static constexpr int32_t TileDY = 32;

  double x = 0;
  double y = 0;

  myPoint() = default;
  myPoint(double x, double y) : x(x), y(y) {}

  static myPoint newPoint(double x, double y) { return {x, y}; }
  static myPoint newPointP(const platform::Point& p) { return {p.x, p.y}; }
  static double Length2P(const myPoint& a, const myPoint& b);

  double LengthTo(const myPoint& p) const { return Length2P(*this, p); }
  double LengthToCoordiantes(double px, double py) const { return Length2P(*this, {px, py}); }
  // The cell column and row.
  int32_t tX() const;
  int32_t tY() const;
  platform::Point GetPoint() const { return {x, y}; }
  // " x = 3 y = 4.5", for diagnostics.
  std::string toString() const;

  bool operator==(const myPoint&) const = default;
};

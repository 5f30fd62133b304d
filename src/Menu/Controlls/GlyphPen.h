#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The horizontal pen of a bitmap-font line: a whole number of points that drops the fraction of
// every glyph width it passes, so a line of glyphs lands on the same points on every machine.
class GlyphPen {
 public:
  std::int32_t x() const { return x_; }
  void advance(double width) {
    double next = std::trunc(static_cast<double>(x_) + width);
    if (std::isnan(next)) return;
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    x_ = static_cast<std::int32_t>(next < kMin ? kMin : next > kMax ? kMax : next);
  }

 private:
  std::int32_t x_ = 0;
};

/*
 * Measures distances between map positions and converts positions to grid cells and to text.
 */
#include "Engine/myPoint.h"

#include <array>
#include <charconv>
#include <cmath>

#include "Engine/Numbers.h"

namespace {

// The shortest text that reads back as the same number: "3", "4.5".
std::string numberText(double value) {
  // The longest shortest form of a double takes 24 characters, so the buffer cannot run out.
  std::array<char, 32> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return std::string(digits.data(), end);
}

}  // namespace

double myPoint::Length2P(const myPoint& a, const myPoint& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

int32_t myPoint::tX() const {
  // An x of 70 gives 2.19, so column 2; an x of -5 gives column 0, not -1.
  return saturatingInt(x / TileDX);
}

int32_t myPoint::tY() const {
  return saturatingInt(y / TileDY);
}

std::string myPoint::toString() const {
  return " x = " + numberText(x) + " y = " + numberText(y);
}

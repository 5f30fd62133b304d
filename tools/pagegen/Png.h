#pragma once

#include <cairo.h>

#include <functional>
#include <string>

// Draws one picture with cairo on a transparent surface and encodes it as PNG.
class Png {
 public:
  static std::string Draw(int width, int height, const std::function<void(cairo_t*)>& paint);
};

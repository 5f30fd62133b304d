#pragma once

#include <cstdint>

#include "platform/Filter.h"

// A glow around a display object; stored only, until the renderer draws filters.
class GlowFilter : public platform::Filter {
 public:
  GlowFilter(uint32_t color, double blur, int quality)
      : platform::Filter("glow"), color(color), blur(blur), quality(quality) {}

  uint32_t color;
  double blur;
  int quality;
};

#pragma once

#include "platform/Filter.h"
#include "platform/Texture.h"

// Shifts the pixels of a display object by a map texture: red moves them sideways, green up and
// down, each by its strength. Stored only, until the renderer draws filters.
class DisplacementFilter : public platform::Filter {
 public:
  enum class Channel { Red, Green };

  explicit DisplacementFilter(platform::Texture map)
      : platform::Filter("displacement"), map(std::move(map)) {}

  platform::Texture map;
  Channel componentX = Channel::Red;
  Channel componentY = Channel::Green;
  double scaleX = 0;
  double scaleY = 0;
};

#pragma once

#include "platform/Lifetime.h"

namespace platform {

// Anything the animation clock advances: tweens, delayed calls, frame sequences.
class Animatable : public Lifetime {
 public:
  virtual ~Animatable() = default;
  virtual void advanceTime(double seconds) = 0;
};

}  // namespace platform

#pragma once

namespace platform {
class Juggler;
}

// What projectiles and effects take from the current world: its animation clock (the run's
// clock without a world) and its one random source (0 without a world).
class EffectSupport {
 public:
  static platform::Juggler& juggler();
  // Uniform in [0, 1).
  static double random();
};

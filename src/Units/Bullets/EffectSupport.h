#pragma once

class WARWorld;

namespace platform {
class Juggler;
}

// What projectiles and effects take from their world: its animation clock (the run's clock
// without a world) and its one random source (0 without a world).
class EffectSupport {
 public:
  static platform::Juggler& juggler(const WARWorld* world);
  // Uniform in [0, 1).
  static double random(WARWorld* world);
};

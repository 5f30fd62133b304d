#pragma once

#include <cstdint>

// What tells one flying projectile kind from another: the body box, the picture, the shape and
// pace of the flight, and what happens on arrival. The rows live in BulletKinds.
struct BulletKind {
  enum class Anchor { TopLeft, LeftMiddle, Centre };
  enum class Shape { Arc, Straight };
  // Where the flight starts: the fifth point once the path has more than six, or always.
  enum class Start { FifthWhenLong, Fifth };
  enum class Arrival { Vanish, Blast };

  int32_t code;
  int32_t dx, dy, ddx, ddy;
  // Texture key of the picture; none for kinds that draw something else.
  const char* picture;
  Anchor anchor;
  double scaleX, scaleY;
  // The picture turns to the shot's direction when the path is worked out.
  bool turned;
  Shape shape;
  // Pixels between path points, and ticks per step.
  double step;
  int32_t ticksPerStep;
  Start start;
  Arrival arrival;
  int32_t damageDestination;
};

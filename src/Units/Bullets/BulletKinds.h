#pragma once

#include "Units/Bullets/BulletKind.h"

// The table of flying projectile kinds, twins side by side, and the factory rows of every
// projectile and effect.
class BulletKinds {
 public:
  static const BulletKind Arrow;
  static const BulletKind Bolt;
  static const BulletKind Disk;
  static const BulletKind Core;
  static const BulletKind Shell;
  static const BulletKind FireBall;

  // Puts the factory rows of the projectiles (100 to 110) and the effects (9, 103 to 105, 1002)
  // in place.
  static void RegisterKinds();
};

/*
 * Ties LineBullet to the Bolt row, which flies like the Arrow but is drawn unscaled.
 */
#pragma once

#include "Units/Bullets/BulletKinds.h"
#include "Units/Bullets/LineBullet.h"

class BalistaLineBullet : public LineBullet {
 public:
  BalistaLineBullet(int32_t x, int32_t y) : LineBullet(x, y, BulletKinds::Bolt) {}
  const char* typeName() const override { return "BalistaLineBullet"; }
};

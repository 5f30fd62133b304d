/*
 * Ties LineBullet to the Disk row, an arc with three ticks for each step.
 */
#pragma once

#include "Units/Bullets/BulletKinds.h"
#include "Units/Bullets/LineBullet.h"

class BerserkDisk : public LineBullet {
 public:
  BerserkDisk(int32_t x, int32_t y) : LineBullet(x, y, BulletKinds::Disk) {}
  const char* typeName() const override { return "BerserkDisk"; }
};

/*
 * Ties LineBullet to the Arrow row, which holds its flight; only the type name is added.
 */
#pragma once

#include "Units/Bullets/BulletKinds.h"
#include "Units/Bullets/LineBullet.h"

class ArcherLineBullet : public LineBullet {
 public:
  ArcherLineBullet(int32_t x, int32_t y) : LineBullet(x, y, BulletKinds::Arrow) {}
  const char* typeName() const override { return "ArcherLineBullet"; }
};

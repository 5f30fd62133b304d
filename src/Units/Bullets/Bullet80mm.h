/*
 * Ties LineBullet to the Shell row, which flies straight and does not turn its picture.
 */
#pragma once

#include "Units/Bullets/BulletKinds.h"
#include "Units/Bullets/LineBullet.h"

class Bullet80mm : public LineBullet {
 public:
  Bullet80mm(int32_t x, int32_t y) : LineBullet(x, y, BulletKinds::Shell) {}
  const char* typeName() const override { return "Bullet80mm"; }
};

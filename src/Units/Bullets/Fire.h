/*
 * A burning emitter with a static look, since the base keeps only a reference to it.
 */
#pragma once

#include "Units/Bullets/BurningEffect.h"

class Fire : public BurningEffect {
 public:
  static const Look look;
  Fire(int32_t x, int32_t y) : BurningEffect(x, y, look) {}
  const char* typeName() const override { return "Fire"; }
};

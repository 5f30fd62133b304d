/*
 * A burning emitter that differs from its base only in look and type name.
 */
#pragma once

#include "Units/Bullets/BurningEffect.h"

class ParticleSmoke : public BurningEffect {
 public:
  static const Look look;
  ParticleSmoke(int32_t x, int32_t y) : BurningEffect(x, y, look) {}
  const char* typeName() const override { return "ParticleSmoke"; }
};

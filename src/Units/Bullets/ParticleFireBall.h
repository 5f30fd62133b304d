#pragma once

#include <memory>
#include <optional>

#include "Units/Bullets/LineBullet.h"

class myParticles;

// The Necromant tower's fireball: a burning emitter that flies straight and blasts on arrival.
class ParticleFireBall : public LineBullet {
 public:
  ParticleFireBall(int32_t x, int32_t y);

  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  void Dispose() override;
  const char* typeName() const override { return "ParticleFireBall"; }

  // Built on the first launch and kept for every later one; null before.
  const std::shared_ptr<myParticles>& particle() const { return particle_; }

 private:
  std::shared_ptr<myParticles> particle_;
};

#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"
#include "Units/Bullets/myParticles.h"

// Fire and smoke on a destroyed building or vehicle: an emitter that burns until the object's
// own counter reaches a multiple of 90.
class BurningEffect : public myUnit {
 public:
  struct Look {
    int32_t code;
    const myParticles::Config& config;
    double scaleX, scaleY;
    double rotation;
  };
  static constexpr int32_t kBurnTicks = 90;

  BurningEffect(int32_t x, int32_t y, const Look& look);

  int32_t toString() const override { return look_.code; }
  int32_t GetLayer() const override { return 16; }
  void OnCreate() override;
  void Reset() override;
  bool Do(Order& order) override;
  void Dispose() override;

  const std::shared_ptr<myParticles>& particle() const { return particle_; }

 private:
  void ignite();
  void extinguish();

  const Look& look_;
  std::shared_ptr<myParticles> particle_;
};

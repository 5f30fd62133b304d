#pragma once

#include <optional>

#include "Units/Bullets/LineBullet.h"

// The stone core: spins in flight and leaves smoke puffs while on screen; on arrival it shows a
// land explosion or a water splash, then blasts one step later.
class CatapultCore : public LineBullet {
 public:
  CatapultCore(int32_t x, int32_t y);

  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  const char* typeName() const override { return "CatapultCore"; }

  // The explosion kind for a landing point: a water splash on open water, else a land explosion.
  int32_t ExplosionKindAt(const myPoint& point) const;

 private:
  bool inView() const;
  void puff();
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Primitives/Bullet.h"

class myLightning;

// The caster's lightning: a flickering strip from the caster's centre to the target, redrawn
// every 2 ticks, that never moves and ends after its 11th redraw. Its damage is the caster's.
class Electro : public Bullet {
 public:
  static constexpr uint32_t color = 0xFF3344;
  // Redraws after which the strip goes.
  static constexpr int32_t kRedraws = 11;

  Electro(int32_t x, int32_t y);

  int32_t toString() const override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  const char* typeName() const override { return "Electro"; }

  // The strip of the current flash, or null.
  const std::shared_ptr<myLightning>& ll() const { return ll_; }
  int32_t animationCount = 0;

 private:
  void startStrip();
  bool redraw();

  std::shared_ptr<myLightning> ll_;
};

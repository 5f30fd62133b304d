#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "Engine/myUnit.h"

class DisplacementFilter;

// A shock wave on a target: a displacement filter whose strength steps down every 2 ticks, 14
// steps in all. The factory can make it; nothing in the game asks for it.
class myEffect : public myUnit {
 public:
  static constexpr std::array<double, 14> frameset = {50, 40, 30, 25, 20, 15, 12,
                                                      10, 8,  6,  4,  2,  1,  0};

  myEffect(int32_t x, int32_t y);

  int32_t toString() const override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  void RemoveFromScene() override;
  const char* typeName() const override { return "myEffect"; }

  std::shared_ptr<DisplacementFilter> mFilter;
  int32_t index = 0;

 private:
  // The unit that wears the filter. Kept apart from the owner, which adding to the world sets.
  UnitHandle filtered_;
};

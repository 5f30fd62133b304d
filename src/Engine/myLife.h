#pragma once

#include <cstdint>

#include "Engine/myLifeBar.h"

// A bar drawn cell by cell, the passengers of an airship: the first cells filled, the rest
// empty.
class myLife : public myLifeBar {
 public:
  static constexpr int32_t TypePassengers = 3;

  explicit myLife(const myUnit& object, int32_t count = 10, int32_t type = TypePassengers,
                  double scaleX = 1, int32_t scaleY = 2);

  const char* typeName() const override { return "myLife"; }

 private:
  void draw(int32_t filled) override;
};

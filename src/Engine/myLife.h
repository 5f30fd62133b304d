#pragma once

#include <cstdint>

#include "platform/Sprite.h"

class myUnit;

// A bar drawn cell by cell, the passengers of an airship: the first cells filled, the rest
// empty. It sits at the object's box corner and follows the art set of the object's layer,
// taken when the bar is made.
class myLife : public platform::Sprite {
 public:
  static constexpr int32_t TypePassengers = 3;

  explicit myLife(const myUnit& object, int32_t count = 10, int32_t type = TypePassengers,
                  double scaleX = 1, int32_t scaleY = 2);

  // A percentage, shown as count x p / 100 filled cells.
  void SetLife(double percentage);
  // The number of filled cells, shown directly.
  void ShowIndex(int32_t index);
  // Forgets the drawn cells and shows 100 per cent.
  void Reset();

  const char* typeName() const override { return "myLife"; }

 private:
  void draw(int32_t filled);

  int32_t count_;
  int32_t type_;
  int set_;
  double lastValue_ = 101;
  // A new bar counts 0 cells as drawn, so it shows nothing until the number changes.
  int32_t drawn_ = 0;
  int32_t current_ = -1;
};

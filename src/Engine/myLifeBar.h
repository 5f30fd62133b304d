#pragma once

#include <cstdint>

#include "platform/Sprite.h"

class myUnit;

// What the two bars of map objects share: they sit at the object's box corner, show a number of
// steps out of `count`, and draw again only when the step changes.
class myLifeBar : public platform::Sprite {
 public:
  // A percentage, shown as count x p / 100 steps.
  void SetLife(double percentage);
  // A step shown directly.
  void ShowIndex(int32_t index);
  // Forgets the drawn step and shows 100 per cent.
  void Reset();

 protected:
  myLifeBar(const myUnit& object, int32_t set, int32_t count, int32_t type, double scaleX,
            int32_t scaleY, bool stepsAtLeastZero);
  virtual void draw(int32_t step) = 0;

  const int32_t count_;
  const int32_t type_;
  // The art set of the object's layer, taken when the bar is made.
  const int32_t set_;

 private:
  bool stepsAtLeastZero_;
  double lastValue_ = 101;
  // A new bar counts step 0 as drawn, so it shows nothing until the step changes.
  int32_t drawn_ = 0;
  int32_t current_ = -1;
};

/*
 * Turns a percentage into a step and has the subclass draw it. `SetLife` filters out repeated
 * percentages and `ShowIndex` repeated steps, so small changes in value cost no redraw.
 */
#include "Engine/myLifeBar.h"

#include <algorithm>

#include "Engine/Numbers.h"
#include "Engine/myUnit.h"

myLifeBar::myLifeBar(const myUnit& object, int32_t set, int32_t count, int32_t type, double scaleX,
                     int32_t scaleY, bool stepsAtLeastZero)
    : count_(count), type_(type), set_(set), stepsAtLeastZero_(stepsAtLeastZero) {
  setPosition(object._DX, object._DY);
  setScaleX(scaleX);
  setScaleY(scaleY);
  setTouchable(false);
}

void myLifeBar::SetLife(double percentage) {
  if (percentage == lastValue_) return;
  lastValue_ = percentage;
  // With a count of 10, 47 per cent gives 4.7, cut to step 4.
  const int32_t steps = saturatingInt(count_ * percentage / 100);
  ShowIndex(stepsAtLeastZero_ ? std::max(0, steps) : steps);
}

void myLifeBar::ShowIndex(int32_t index) {
  if (index == current_) return;
  current_ = index;
  if (index == drawn_) return;
  drawn_ = index;
  draw(index);
}

void myLifeBar::Reset() {
  lastValue_ = 101;
  drawn_ = -1;
  SetLife(100);
}

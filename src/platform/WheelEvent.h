#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"

namespace platform {

// A turn of the mouse wheel, sent to the object under the pointer and bubbling up from it.
// Deltas count notches (fractions for smooth wheels and touch pads): y is positive turned away
// from the user, towards the top of a page; x is positive to the right.
class WheelEvent : public Event {
 public:
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";

  WheelEvent(Point global, double deltaX, double deltaY)
      : Event(MOUSE_WHEEL, true), global_(global), deltaX_(deltaX), deltaY_(deltaY) {}

  // The pointer on the stage.
  Point global() const { return global_; }
  double deltaX() const { return deltaX_; }
  double deltaY() const { return deltaY_; }

 private:
  Point global_;
  double deltaX_;
  double deltaY_;
};

}  // namespace platform

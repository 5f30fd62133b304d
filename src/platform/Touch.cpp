/*
 * Follows one pointer by its current and previous stage positions and converts them to an object's
 * space on request. The target is a raw pointer paired with a weak one that shows whether it still
 * lives.
 */
#include "platform/Touch.h"

#include "platform/DisplayObjectContainer.h"

namespace platform {

DisplayObject* Touch::target() const {
  return targetAlive_.expired() ? nullptr : target_;
}

void Touch::setTarget(DisplayObject* target) {
  target_ = target;
  targetAlive_ = target ? target->watch() : std::weak_ptr<const void>();
}

void Touch::setPosition(double globalX, double globalY) {
  // Moving from (10, 10) to (14, 10) gives a movement of (4, 0); setting (14, 10) again makes it
  // zero.
  previousGlobalX_ = placed_ ? globalX_ : globalX;
  previousGlobalY_ = placed_ ? globalY_ : globalY;
  globalX_ = globalX;
  globalY_ = globalY;
  placed_ = true;
}

Point Touch::getLocation(const DisplayObject* space) const {
  Point global{globalX_, globalY_};
  return space ? space->globalToLocal(global) : global;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
  Point global{previousGlobalX_, previousGlobalY_};
  return space ? space->globalToLocal(global) : global;
}

Point Touch::getMovement(const DisplayObject* space) const {
  // Both points are converted before subtracting, so the object's scale and rotation apply to the
  // movement but its offset cancels out.
  Point now = getLocation(space), before = getPreviousLocation(space);
  return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
  if (!object) return false;
  for (const DisplayObject* o = target(); o; o = o->parent())
    if (o == object) return true;
  return false;
}

}  // namespace platform

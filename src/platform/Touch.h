#pragma once

#include <memory>

#include "platform/Geometry.h"
#include "platform/TouchPhase.h"

namespace platform {

class DisplayObject;

// One finger or the mouse, in stage coordinates. The touch processor keeps it up to date; a
// target that has been destroyed reads as null.
class Touch {
 public:
  explicit Touch(int id) : id_(id) {}

  int id() const { return id_; }
  TouchPhase phase() const { return phase_; }
  double globalX() const { return globalX_; }
  double globalY() const { return globalY_; }
  double previousGlobalX() const { return previousGlobalX_; }
  double previousGlobalY() const { return previousGlobalY_; }
  int tapCount() const { return tapCount_; }
  // Seconds on the touch processor's clock of the last change.
  double timestamp() const { return timestamp_; }
  DisplayObject* target() const;

  // The position in the space of an object; null means stage space.
  Point getLocation(const DisplayObject* space) const;
  Point getPreviousLocation(const DisplayObject* space) const;
  Point getMovement(const DisplayObject* space) const;
  // Whether the target is `object` or lies below it.
  bool isTouching(const DisplayObject* object) const;

  void setPhase(TouchPhase phase) { phase_ = phase; }
  // The first position of a touch is also its previous one.
  void setPosition(double globalX, double globalY);
  void setTapCount(int count) { tapCount_ = count; }
  void setTimestamp(double seconds) { timestamp_ = seconds; }
  void setTarget(DisplayObject* target);

 private:
  int id_;
  TouchPhase phase_ = TouchPhase::Hover;
  double globalX_ = 0, globalY_ = 0, previousGlobalX_ = 0, previousGlobalY_ = 0;
  bool placed_ = false;
  int tapCount_ = 0;
  double timestamp_ = 0;
  DisplayObject* target_ = nullptr;
  std::weak_ptr<const void> targetAlive_;
};

}  // namespace platform

/*
 * Maps the touch on an owner, together with the look the owner now shows, to the one step the
 * owner should take. Between calls only the press area changes: it is recorded when a touch begins
 * and tested while the touch moves and ends. The area stays put even if the owner moves meanwhile.
 */
#include "platform/PressTracker.h"

#include "platform/ScrollContainer.h"
#include "platform/Touch.h"
#include "platform/TouchEvent.h"

namespace platform {

PressTracker::Step PressTracker::step(const TouchEvent& event, const DisplayObject& owner,
                                      Look current) {
  const Touch* touch = event.getTouch(&owner);
  if (!touch) return Step::Up;
  switch (touch->phase()) {
    case TouchPhase::Hover:
      return Step::Over;
    case TouchPhase::Began:
      // A further touch beginning on a pressed owner must not replace the area of the first.
      if (current == Look::Down) return Step::Stay;
      pressArea_ = owner.getBounds(nullptr);
      // An owner 50 wide at x 100 with a drag distance of 20 gets an area from 80 to 170.
      pressArea_->x -= dragDistance_;
      pressArea_->y -= dragDistance_;
      pressArea_->width += 2 * dragDistance_;
      pressArea_->height += 2 * dragDistance_;
      return Step::Down;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      return moved(*touch, owner, current);
    case TouchPhase::Ended:
      return ended(*touch, owner, current);
  }
  return Step::Stay;
}

PressTracker::Step PressTracker::moved(const Touch& touch, const DisplayObject& owner,
                                       Look current) const {
  if (scrolledAway(owner) || (current == Look::Down && !insidePressArea(touch))) return Step::Up;
  // Only from Up, so an owner that looks Over is not pressed by a mere move.
  if (current == Look::Up && insidePressArea(touch)) return Step::Down;
  return Step::Stay;
}

PressTracker::Step PressTracker::ended(const Touch& touch, const DisplayObject& owner,
                                       Look current) const {
  if (current != Look::Down) return Step::Stay;
  if (!insidePressArea(touch) || scrolledAway(owner)) return Step::Up;
  return Step::Tapped;
}

bool PressTracker::insidePressArea(const Touch& touch) const {
  return pressArea_ && pressArea_->contains(touch.globalX(), touch.globalY());
}

bool PressTracker::scrolledAway(const DisplayObject& owner) {
  // Starts at the parent, so the owner's own scrolling would not count.
  for (const DisplayObject* up = owner.parent(); up; up = up->parent())
    if (auto* scroller = dynamic_cast<const ScrollContainer*>(up);
        scroller && scroller->isDragging())
      return true;
  return false;
}

}  // namespace platform

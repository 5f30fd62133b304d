/*
 * Holds its own list of touches and filters it by target, phase and id. A touch on a descendant
 * also counts for the target, and a null target matches none. The returned pointers lead into the
 * event's list, so they must not outlive the event.
 */
#include "platform/TouchEvent.h"

#include <utility>

namespace platform {

TouchEvent::TouchEvent(std::vector<Touch> touches, bool shiftKey, bool ctrlKey)
    : Event(TOUCH, true), touches_(std::move(touches)), shiftKey_(shiftKey), ctrlKey_(ctrlKey) {}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                                  int id) const {
  // The first match in list order wins; a negative id or an absent phase accepts any.
  for (const Touch& touch : touches_)
    if (touch.isTouching(target) && (!phase || touch.phase() == *phase) &&
        (id < 0 || touch.id() == id))
      return &touch;
  return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
  std::vector<const Touch*> found;
  for (const Touch& touch : touches_)
    if (touch.isTouching(target) && (!phase || touch.phase() == *phase)) found.push_back(&touch);
  return found;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
  // A finger just lifted no longer counts, but a hovering pointer does.
  for (const Touch& touch : touches_)
    if (touch.isTouching(target) && touch.phase() != TouchPhase::Ended) return true;
  return false;
}

}  // namespace platform

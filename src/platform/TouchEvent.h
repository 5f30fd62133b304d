#pragma once

#include <optional>
#include <vector>

#include "platform/Event.h"
#include "platform/Touch.h"

namespace platform {

// One step of touch input, sent to each touched object (bubbling) with every current touch.
class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH = "touch";

  TouchEvent(std::vector<Touch> touches, bool shiftKey = false, bool ctrlKey = false);

  const std::vector<Touch>& touches() const { return touches_; }
  bool shiftKey() const { return shiftKey_; }
  bool ctrlKey() const { return ctrlKey_; }

  // The first touch on `target` or below it, in the phase when one is given, with the id when
  // it is not negative; null when there is none. Valid while the event lives.
  const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {},
                        int id = -1) const;
  std::vector<const Touch*> getTouches(const DisplayObject* target,
                                       std::optional<TouchPhase> phase = {}) const;
  // Whether a touch that has not ended is on `target` or below it.
  bool interactsWith(const DisplayObject* target) const;

 private:
  std::vector<Touch> touches_;
  bool shiftKey_;
  bool ctrlKey_;
};

}  // namespace platform

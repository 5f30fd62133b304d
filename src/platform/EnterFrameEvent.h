#pragma once

#include "platform/Event.h"

namespace platform {

// Sent to every object on the stage that listens for Event::ENTER_FRAME, once per frame.
class EnterFrameEvent : public Event {
 public:
  explicit EnterFrameEvent(double passedTime) : Event(ENTER_FRAME), passedTime_(passedTime) {}

  // Seconds since the previous frame.
  double passedTime() const { return passedTime_; }

 private:
  double passedTime_;
};

}  // namespace platform

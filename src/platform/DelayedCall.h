#pragma once

#include <functional>

#include "platform/Animatable.h"
#include "platform/EventDispatcher.h"

namespace platform {

// Calls a function once after a delay, or `repeatCount` times every `delay` seconds (0 = for ever).
// A long step catches up with every call that came due in it. After the last call is due it sends
// Event::REMOVE_FROM_JUGGLER (before calling, so the call may reset it and add it again).
class DelayedCall : public Animatable, public EventDispatcher {
 public:
  DelayedCall(std::function<void()> call, double delaySeconds);

  void reset(std::function<void()> call, double delaySeconds);
  void advanceTime(double seconds) override;
  // Ends it for good, also within a step now running; reset() makes it usable again.
  void cancel() { cancelled_ = true; }

  bool isComplete() const { return repeatCount_ == 1 && currentTime_ >= totalTime_; }
  double totalTime() const { return totalTime_; }
  double currentTime() const { return currentTime_; }
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int count);

 private:
  void fireLast();

  std::function<void()> call_;
  double totalTime_ = 0;
  double currentTime_ = 0;
  int repeatCount_ = 1;
  bool cancelled_ = false;
};

}  // namespace platform

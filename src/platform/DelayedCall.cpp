/*
 * Adds up time steps until a delay is reached, then calls a function and carries the rest of the
 * step into the next round. With a delay of 1, endless repeats and a step of 2.5, it calls twice
 * and keeps 0.5.
 */
#include "platform/DelayedCall.h"

#include <algorithm>

namespace platform {

namespace {

// A zero interval would repeat without end inside one step.
constexpr double kShortestDelay = 0.0001;

}  // namespace

DelayedCall::DelayedCall(std::function<void()> call, double delaySeconds) {
  reset(std::move(call), delaySeconds);
}

void DelayedCall::reset(std::function<void()> call, double delaySeconds) {
  call_ = std::move(call);
  totalTime_ = std::max(delaySeconds, kShortestDelay);
  currentTime_ = 0;
  repeatCount_ = 1;
  cancelled_ = false;
}

void DelayedCall::setRepeatCount(int count) {
  repeatCount_ = std::max(count, 0);
}

void DelayedCall::advanceTime(double seconds) {
  // The negated test turns NaN away as well.
  if (!(seconds > 0)) return;
  auto life = watch();
  double rest = seconds;
  while (!cancelled_ && currentTime_ < totalTime_) {
    double left = totalTime_ - currentTime_;
    if (rest < left) {
      currentTime_ += rest;
      return;
    }
    rest -= left;
    currentTime_ = totalTime_;
    if (repeatCount_ == 1) {
      fireLast();
      return;
    }
    if (repeatCount_ > 1) --repeatCount_;
    currentTime_ = 0;
    // The copy keeps the function alive should it call reset(), which replaces call_.
    auto call = call_;
    if (call) call();
    // The call may have freed this object, so no member is read before this test.
    if (life.expired()) return;
  }
}

void DelayedCall::fireLast() {
  auto call = call_;
  dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
  if (call) call();
}

}  // namespace platform

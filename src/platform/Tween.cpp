/*
 * Runs a tween as a clock that goes from minus the delay up to the total time. Each advance is
 * spent cycle by cycle; a step writes the eased values, calls the callbacks and then either
 * rewinds for a repeat or completes. Callbacks may cancel or destroy the tween, so a lifetime
 * token and the cancel flag are checked after each one before members are used again.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {

namespace {

// A zero duration would divide by zero; such a tween ends at its first step.
constexpr double kShortestTime = 0.0001;

}  // namespace

Tween::Tween(Tweenable* target, double seconds, const std::string& transition) {
  reset(target, seconds, transition);
}

void Tween::reset(Tweenable* target, double seconds, const std::string& transition) {
  target_ = target;
  targetLife_ = target ? target->watch() : std::weak_ptr<const void>();
  totalTime_ = std::max(seconds, kShortestTime);
  currentTime_ = 0;
  progress_ = 0;
  delay_ = 0;
  repeatDelay_ = 0;
  repeatCount_ = 1;
  // Negative means that onStart has not been sent yet.
  cycle_ = -1;
  reverse_ = false;
  roundToInt_ = false;
  cancelled_ = false;
  setTransition(transition);
  properties_.clear();
  onStart_ = onUpdate_ = onRepeat_ = onComplete_ = nullptr;
}

void Tween::animate(const std::string& property, double endValue) {
  if (!target_) return;
  for (auto& p : properties_) {
    if (p.name == property) {
      // A property already running keeps its start value and only heads for the new end.
      p.end = endValue;
      return;
    }
  }
  // The 0 is a placeholder; writeValue reads the real start from the target at the first write.
  properties_.push_back({property, 0, endValue});
}

void Tween::scaleTo(double factor) {
  animate("scaleX", factor);
  animate("scaleY", factor);
}

void Tween::fadeTo(double alpha) {
  animate("alpha", alpha);
}

void Tween::moveTo(double x, double y) {
  animate("x", x);
  animate("y", y);
}

Tweenable* Tween::target() const {
  return targetDestroyed() ? nullptr : target_;
}

bool Tween::targetDestroyed() const {
  return target_ && targetLife_.expired();
}

void Tween::setTransition(const std::string& name) {
  transitionName_ = name;
  transitionFunc_ = Transitions::get(name);
}

void Tween::setTransitionFunc(Transition transition) {
  if (!transition) {
    setTransition(Transitions::LINEAR);
    return;
  }
  transitionName_ = "custom";
  transitionFunc_ = std::move(transition);
}

void Tween::setDelay(double seconds) {
  seconds = std::max(seconds, 0.0);
  // Shifts the clock by the change in delay, keeping time already run: a fresh tween goes to -2
  // for a delay of 2, then to -0.5 if that becomes 0.5.
  currentTime_ += delay_ - seconds;
  delay_ = seconds;
}

void Tween::setRepeatCount(int count) {
  repeatCount_ = std::max(count, 0);
}

void Tween::setRepeatDelay(double seconds) {
  repeatDelay_ = std::max(seconds, 0.0);
}

void Tween::advanceTime(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  auto life = watch();
  double rest = seconds;
  // One long advance can span several cycles: 2.5 seconds on a one-second tween with three runs
  // finishes two, sends onRepeat twice and stops halfway through the third.
  while (rest > 0 && !cancelled_ && !isComplete()) {
    if (targetDestroyed()) {
      endSilently();
      return;
    }
    double left = totalTime_ - currentTime_;
    if (rest >= left) {
      rest -= left;
      currentTime_ = totalTime_;
    } else {
      currentTime_ += rest;
      rest = 0;
    }
    if (currentTime_ <= 0) return;  // the delay is not over yet
    if (!step(life)) return;
  }
}

// One write of the values at the current time; false when the tween must not go on in this step.
bool Tween::step(const Life& life) {
  if (cycle_ < 0) {
    cycle_ = 0;
    // Sent before the first write, so values that onStart sets on the target become the start
    // values.
    if (!notify(onStart_, life)) return false;
  }
  applyValues();
  if (!notify(onUpdate_, life)) return false;
  if (currentTime_ < totalTime_) return true;
  // The count holds the runs left, this one included. Zero is never lowered and so repeats without
  // end.
  if (repeatCount_ == 1) {
    complete();
    return false;
  }
  if (repeatCount_ > 1) --repeatCount_;
  // A negative clock makes the repeat delay pass in the same way as the initial delay.
  currentTime_ = -repeatDelay_;
  ++cycle_;
  return notify(onRepeat_, life);
}

void Tween::applyValues() {
  double ratio = currentTime_ / totalTime_;
  bool backwards = reverse_ && cycle_ % 2 == 1;
  // An odd cycle feeds the curve 1 - ratio, so it retraces the forward path instead of easing
  // anew.
  progress_ = transitionFunc_(backwards ? 1.0 - ratio : ratio);
  if (!target_) return;
  for (auto& property : properties_)
    if (!property.broken) writeValue(*target_, property);
}

void Tween::writeValue(Tweenable& target, Property& property) {
  // The start is read once and kept over repeats, so each cycle covers the same range.
  if (!property.started) {
    property.started = true;
    property.broken = !target.getTweenProperty(property.name, property.start);
  }
  double value = property.start + progress_ * (property.end - property.start);
  // Halves round up: 12.5 becomes 13 and -2.5 becomes -2.
  if (roundToInt_) value = std::floor(value + 0.5);
  if (!property.broken) property.broken = !target.setTweenProperty(property.name, value);
  // applyValues skips broken properties from now on, so the warning appears once per property.
  if (property.broken)
    Log::warning("Tween: the target has no property \"" + property.name + "\"; it is not animated");
}

// Runs a callback; false when the tween was destroyed or cancelled by it.
bool Tween::notify(const std::function<void()>& callback, const Life& life) {
  if (callback) {
    auto call = callback;  // the callback may reset the tween and so replace itself
    call();
  }
  return !life.expired() && !cancelled_;
}

void Tween::complete() {
  // Sent before onComplete, which may reset the tween and add it to a juggler again.
  auto onComplete = onComplete_;
  dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
  if (onComplete) onComplete();
}

void Tween::endSilently() {
  // Time and count are set together because isComplete checks both; that stops the loop in
  // advanceTime.
  currentTime_ = totalTime_;
  repeatCount_ = 1;
  dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
}

}  // namespace platform

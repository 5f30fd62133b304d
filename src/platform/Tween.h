#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Animatable.h"
#include "platform/EventDispatcher.h"
#include "platform/Transitions.h"
#include "platform/Tweenable.h"

namespace platform {

// Moves numeric properties of a target from their values when the tween first runs (after its
// delay) to the end values given with animate(), along an easing curve. When the last cycle ends
// it sends Event::REMOVE_FROM_JUGGLER and then calls onComplete; a target that was destroyed
// ends the tween silently.
class Tween : public Animatable, public EventDispatcher {
 public:
  Tween(Tweenable* target, double seconds, const std::string& transition = Transitions::LINEAR);

  // Makes the tween as new for another use: no properties, callbacks, delay or repeats.
  void reset(Tweenable* target, double seconds,
             const std::string& transition = Transitions::LINEAR);

  // Animating a property twice keeps the last end value.
  void animate(const std::string& property, double endValue);
  void scaleTo(double factor);
  void fadeTo(double alpha);
  void moveTo(double x, double y);

  void advanceTime(double seconds) override;
  // Ends the tween where it stands, with no more writes or callbacks, also within a step now
  // running; reset() makes it usable again.
  void cancel() { cancelled_ = true; }

  // The target, or none once it was destroyed.
  Tweenable* target() const;
  double totalTime() const { return totalTime_; }
  // Negative while the delay runs.
  double currentTime() const { return currentTime_; }
  // The eased progress last written, 0..1 (beyond for curves that overshoot).
  double progress() const { return progress_; }
  bool isComplete() const { return currentTime_ >= totalTime_ && repeatCount_ == 1; }

  // The curve's name; "custom" after setTransitionFunc.
  const std::string& transition() const { return transitionName_; }
  void setTransition(const std::string& name);
  void setTransitionFunc(Transition transition);

  double delay() const { return delay_; }
  void setDelay(double seconds);
  // 0 repeats for ever.
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int count);
  double repeatDelay() const { return repeatDelay_; }
  void setRepeatDelay(double seconds);
  // Every second cycle runs backwards.
  bool reverse() const { return reverse_; }
  void setReverse(bool reverse) { reverse_ = reverse; }
  bool roundToInt() const { return roundToInt_; }
  void setRoundToInt(bool round) { roundToInt_ = round; }

  void setOnStart(std::function<void()> callback) { onStart_ = std::move(callback); }
  void setOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
  void setOnRepeat(std::function<void()> callback) { onRepeat_ = std::move(callback); }
  void setOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

 private:
  struct Property {
    std::string name;
    double start = 0;
    double end = 0;
    bool started = false;
    bool broken = false;
  };
  using Life = std::weak_ptr<const void>;

  bool targetDestroyed() const;
  bool step(const Life& life);
  void applyValues();
  void writeValue(Tweenable& target, Property& property);
  bool notify(const std::function<void()>& callback, const Life& life);
  void complete();
  void endSilently();

  Tweenable* target_ = nullptr;
  std::weak_ptr<const void> targetLife_;
  double totalTime_ = 0;
  double currentTime_ = 0;
  double progress_ = 0;
  double delay_ = 0;
  double repeatDelay_ = 0;
  int repeatCount_ = 1;
  int cycle_ = -1;
  bool reverse_ = false;
  bool roundToInt_ = false;
  bool cancelled_ = false;
  std::string transitionName_;
  Transition transitionFunc_;
  std::vector<Property> properties_;
  std::function<void()> onStart_;
  std::function<void()> onUpdate_;
  std::function<void()> onRepeat_;
  std::function<void()> onComplete_;
};

}  // namespace platform

#pragma once

#include <cstdint>

#include "platform/EventDispatcher.h"

namespace platform {

// A millisecond interface timer. It sends Event::TIMER at every period and Event::TIMER_COMPLETE
// after the last one (repeatCount 0 repeats for ever). Timers run on their own clock, which the
// frame loop advances with real time and tests advance by hand.
class Timer : public EventDispatcher {
 public:
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();
  void stop();
  // Stops the timer and sets its count back to 0.
  void reset();

  bool running() const { return running_; }
  int currentCount() const { return currentCount_; }
  double delay() const { return delayMs_; }
  void setDelay(double delayMs);
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int count) { repeatCount_ = count; }

  // The timer clock, in milliseconds since it was created or reset.
  static double now();
  // Moves the clock forward and fires every timer that came due, in the order they are due.
  static void advance(double elapsedMs);
  // Stops every timer and sets the clock back to 0; for tests that build many worlds.
  static void resetClock();

 private:
  void fire();

  double delayMs_;
  int repeatCount_;
  int currentCount_ = 0;
  bool running_ = false;
  double dueAt_ = 0;
  std::uint64_t order_ = 0;
};

}  // namespace platform

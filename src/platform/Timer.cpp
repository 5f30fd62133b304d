/*
 * Drives all timers from one shared clock that moves forward only in advance. Running timers are
 * listed by raw pointer, and the list is searched afresh after each firing, so handlers may start,
 * stop or delay timers while the clock moves.
 */
#include "platform/Timer.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

namespace {

struct TimerClock {
  double now = 0;
  std::uint64_t nextOrder = 0;
  std::vector<Timer*> running;
};

TimerClock& clock() {
  static TimerClock c;
  return c;
}

}  // namespace

// The minimum of 1 ms makes each firing move the due time forward; with a zero delay, an endless
// timer would never let advance finish.
Timer::Timer(double delayMs, int repeatCount)
    : delayMs_(std::max(delayMs, 1.0)), repeatCount_(repeatCount) {}

Timer::~Timer() {
  stop();
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  dueAt_ = clock().now + delayMs_;
  order_ = clock().nextOrder++;
  clock().running.push_back(this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  std::erase(clock().running, this);
}

void Timer::reset() {
  stop();
  currentCount_ = 0;
}

void Timer::setDelay(double delayMs) {
  delayMs_ = std::max(delayMs, 1.0);
  if (running_) dueAt_ = clock().now + delayMs_;
}

double Timer::now() {
  return clock().now;
}

void Timer::fire() {
  ++currentCount_;
  bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
  // The next due time counts from the last one, not from the target: a 100 ms timer advanced by
  // 250 fires at 100 and 200 and is next due at 300.
  if (last)
    stop();
  else
    dueAt_ += delayMs_;
  dispatchEventWith(Event::TIMER);
  // The handler may have restarted or reset the timer, and then it is not complete after all.
  if (last && !running_ && currentCount_ >= repeatCount_) dispatchEventWith(Event::TIMER_COMPLETE);
}

void Timer::advance(double elapsedMs) {
  TimerClock& c = clock();
  const double target = c.now + std::max(elapsedMs, 0.0);
  // Fire the earliest due timer first, so handlers see the clock at its due time.
  for (;;) {
    Timer* next = nullptr;
    for (Timer* t : c.running)
      if (t->dueAt_ <= target && (!next || t->dueAt_ < next->dueAt_ ||
                                  (t->dueAt_ == next->dueAt_ && t->order_ < next->order_)))
        next = t;
    if (!next) break;
    c.now = std::max(c.now, next->dueAt_);
    next->fire();
  }
  c.now = target;
}

void Timer::resetClock() {
  TimerClock& c = clock();
  // Walks a copy because stop erases from the running list.
  for (Timer* t : std::vector<Timer*>(c.running)) t->stop();
  c.now = 0;
  c.nextOrder = 0;
}

}  // namespace platform

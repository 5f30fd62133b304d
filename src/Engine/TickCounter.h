#pragma once

#include <cstdint>
#include <limits>

// What a layer's walk keeps for an object it passes over: the ticks it counted for it, and how
// many more it may pass before the object's tick does something again. The layer keeps these
// records where they do not move while the object rests.
struct PassedTicks {
  // An object that rests until something wakes it.
  static constexpr int32_t kUntilWoken = std::numeric_limits<int32_t>::max();

  int32_t ticks = 0;
  // Ticks the walk may still pass the object over; it runs the object on the one after.
  int32_t left = 0;
  // The object took the ticks and runs again; the walk drops the record where it meets it.
  bool woken = false;
};

// An object's own tick counter. While the walk passes the object over, the walk's record holds
// the ticks it counted since, and reading the counter adds them, so the count is whole at any
// time. Any write wakes the object first: its next ticks may fall otherwise.
class TickCounter {
 public:
  TickCounter() = default;
  TickCounter(int32_t value) : counted_(value) {}
  TickCounter(const TickCounter& other) : counted_(other) {}
  TickCounter& operator=(const TickCounter& other) { return *this = static_cast<int32_t>(other); }
  ~TickCounter() { wake(); }

  operator int32_t() const { return passed_ ? counted_ + passed_->ticks : counted_; }
  TickCounter& operator=(int32_t value) {
    wake();
    counted_ = value;
    return *this;
  }
  TickCounter& operator+=(int32_t ticks) {
    wake();
    counted_ += ticks;
    return *this;
  }
  TickCounter& operator++() { return *this += 1; }

  // The walk passes the object over from now on and counts its ticks in `passed`.
  void rest(PassedTicks& passed) {
    wake();
    passed_ = &passed;
  }
  // Takes the ticks the walk counted and ends the rest.
  void wake() {
    if (!passed_) return;
    counted_ += passed_->ticks;
    passed_->woken = true;
    passed_ = nullptr;
  }
  bool resting() const { return passed_ != nullptr; }

 private:
  int32_t counted_ = 0;
  PassedTicks* passed_ = nullptr;
};

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A double becomes a 32-bit integer by cutting towards zero; values beyond the range stay at its
// ends and NaN gives 0, so a wild number never wraps round into a plausible one.
inline int32_t saturatingInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

// Whether a step that runs every `n` ticks runs on `tick`. A period of 0 or less counts as 1,
// so a kind whose period was never set acts on every tick instead of dividing by zero.
constexpr bool everyNTicks(int64_t tick, int64_t n) {
  return n <= 1 || tick % n == 0;
}

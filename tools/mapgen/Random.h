#pragma once

#include <cstdint>

// A small seeded generator with the same sequence on every machine, so a map description always
// gives the same map.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}

  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // A whole number from 0 to n - 1; 0 when n is not above 0.
  int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }
  // A whole number from low to high, both included.
  int between(int low, int high) { return low + below(high - low + 1); }

 private:
  uint32_t state_;
};

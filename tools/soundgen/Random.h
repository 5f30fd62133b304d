#pragma once

#include <cstdint>
#include <string>

// A small seeded generator with the same sequence on every machine, so a sound always comes out
// with the same bytes.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}

  // A seed from a name, so that each file has its own sequence whatever the order of the list.
  static uint32_t SeedOf(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
  }

  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // A fraction in [0, 1).
  float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
  // A fraction in [-1, 1).
  float signedUnit() { return unit() * 2.0f - 1.0f; }
  float between(float low, float high) { return low + (high - low) * unit(); }
  int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }

 private:
  uint32_t state_;
};

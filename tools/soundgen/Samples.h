#pragma once

#include <vector>

// Mono sound at the one rate every file is made and encoded at.
using Samples = std::vector<float>;

inline constexpr int kSampleRate = 22050;

inline int sampleCount(double seconds) {
  return static_cast<int>(seconds * kSampleRate);
}

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "Units/MemoryManager.h"

// The map object kinds the factory does not make yet: siege engines and airships. A map skips
// them with one warning each; every other kind of the map files is made.
inline bool KindComesLater(int32_t code) {
  using M = MemoryManager;
  static constexpr std::array kLater = {M::cBallista, M::cCatapult, M::cAirship, M::cNAirship};
  return std::find(kLater.begin(), kLater.end(), code) != kLater.end();
}

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "Units/MemoryManager.h"

// The map object kinds the factory does not make yet: ships and shipyards, tankers and their oil
// patches. A map skips them with one warning each; every other kind of the map files is made.
inline bool KindComesLater(int32_t code) {
  using M = MemoryManager;
  static constexpr std::array kLater = {M::cShipyard, M::cNshipyard, M::cSimpleShip, M::cNShip,
                                        M::cTanker,   M::cNTanker,   M::cOil};
  return std::find(kLater.begin(), kLater.end(), code) != kLater.end();
}

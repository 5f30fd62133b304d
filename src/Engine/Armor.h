#pragma once

#include <cstdint>

// Armour classes of health records; each weapon deals its own share of damage to each class.
class Armor {
 public:
  // No class: takes no damage.
  static constexpr int32_t WRONG = -1;
  // Light foot units; the default.
  static constexpr int32_t SOLDIERLIGHT = 11;
  static constexpr int32_t SOLDIERHIGHT = 12;
  static constexpr int32_t SHIPS = 21;
  static constexpr int32_t BUILDING = 31;
  static constexpr int32_t FLY = 41;
};

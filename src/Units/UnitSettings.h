#pragma once

#include <cstdint>

#include "Engine/Health.h"
#include "Engine/WeaponDamage.h"

// The fixed statistics of every kind by type code: cost, armour class and health, and the
// weapon row. A code without a row gets the defaults.
class UnitSettings {
 public:
  // Index 0 gold, 1 wood, 2 oil; 100 for a code without a row or any other index.
  static int32_t GetCost(int32_t code, int32_t index);
  // A new record for one object; the side plays no part.
  static Health GetHealth(int32_t side, int32_t code);
  // The record shared by every request with the same key and code, made on first request. The
  // key plays no part in the values.
  static const WeaponDamage& GetWeapon(int32_t code, int32_t sideKey);
};

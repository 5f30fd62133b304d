#pragma once

#include <cstdint>

#include "Engine/Armor.h"

class WeaponDamage;

// The health of one map object. Current health may fall below 0 and has no upper cap; the
// object dies when less than one per cent of its maximum is left.
class Health {
 public:
  // Class -1 means the default class 11; current -1 means full health.
  explicit Health(int32_t armor = Armor::WRONG, double maximum = 100, double current = -1);

  // One hit of `weapon` at `distance` pixels from its centre: the weapon's share for this
  // armour class, falling linearly to nothing at the weapon's falloff distance; farther hits,
  // and classes no share covers, do nothing.
  void DamageDistance(const WeaponDamage& weapon, double distance);
  // Current health in per cent of the maximum, at most 100 and not bounded below.
  double HealthPercentage() const;

  int32_t TypeArmor;
  double MaxHealth;
  double CurrentHealth;
};

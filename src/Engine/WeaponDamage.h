#pragma once

#include <cstdint>
#include <optional>

// What one weapon code deals: a share in per cent of its base damage for each armour class, and
// the distance over which that share falls linearly to nothing. Projectiles also take the
// distance as their blast radius. The catalogue keeps one shared record per weapon code.
class WeaponDamage {
 public:
  // The shares in the order of the armour classes 11, 12, 31, 21, 41.
  WeaponDamage(double aa, double ab, double ba, double ca, double fa, double maxDistance,
               double baseDamage, int32_t who = -1);

  // The share against an armour class; none for a class that takes no damage.
  std::optional<double> PercentAgainst(int32_t armor) const;

  double AA;
  double AB;
  double BA;
  double CA;
  double FA;
  double maxDistance;
  double baseDamage;
  // The weapon code this record belongs to; -1 unset.
  int32_t who;
};

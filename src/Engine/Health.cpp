#include "Engine/Health.h"

#include <algorithm>
#include <cmath>

#include "Engine/WeaponDamage.h"

namespace {

// Health that is not a number would never compare as dead; it counts as just below nothing.
constexpr double kBroken = -1;

}  // namespace

Health::Health(int32_t armor, double maximum, double current)
    : TypeArmor(armor == Armor::WRONG ? Armor::SOLDIERLIGHT : armor),
      MaxHealth(maximum),
      CurrentHealth(std::isnan(current) ? kBroken
                    : current == -1     ? maximum
                                        : current) {}

void Health::DamageDistance(const WeaponDamage& weapon, double distance) {
  const auto percent = weapon.PercentAgainst(TypeArmor);
  // Written so that a distance that is not a number does nothing either.
  if (!percent || !(distance <= weapon.maxDistance)) return;
  const double ratio = distance == 0 ? 1 : 1 - distance / weapon.maxDistance;
  CurrentHealth = CurrentHealth - weapon.baseDamage / 100 * (*percent * ratio);
  if (std::isnan(CurrentHealth)) CurrentHealth = kBroken;
}

double Health::HealthPercentage() const {
  // Without a positive maximum the share would be infinite or not a number: the object is
  // whole while it has health left and dead otherwise.
  if (!(MaxHealth > 0)) return CurrentHealth > 0 ? 100 : 0;
  const double percent = 100 / MaxHealth * CurrentHealth;
  if (std::isnan(percent)) return 0;
  return std::min(percent, 100.0);
}

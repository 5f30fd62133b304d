/*
 * Turns an armour class into the share stored for it; a class outside the five cases gives
 * nullopt, which a caller has to tell apart from a stored share of zero.
 */
#include "Engine/WeaponDamage.h"

#include "Engine/Armor.h"

WeaponDamage::WeaponDamage(double aa, double ab, double ba, double ca, double fa,
                           double maxDistance, double baseDamage, int32_t who)
    : AA(aa),
      AB(ab),
      BA(ba),
      CA(ca),
      FA(fa),
      maxDistance(maxDistance),
      baseDamage(baseDamage),
      who(who) {}

std::optional<double> WeaponDamage::PercentAgainst(int32_t armor) const {
  switch (armor) {
    case Armor::SOLDIERLIGHT:
      return AA;
    case Armor::SOLDIERHIGHT:
      return AB;
    case Armor::BUILDING:
      return BA;
    case Armor::SHIPS:
      return CA;
    case Armor::FLY:
      return FA;
    default:
      return std::nullopt;
  }
}

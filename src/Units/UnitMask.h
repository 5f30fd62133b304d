#pragma once

#include <cstdint>

// Bits of a unit type code: faction in bits 24-25, category in bits 16-23, serial below.
class UnitMask {
 public:
  static constexpr int32_t Humans = 0x01000000;
  static constexpr int32_t Necromants = 0x02000000;

  static constexpr int32_t AVIATION = 0x800000;
  // Foot soldiers, heroes and workers.
  static constexpr int32_t SOLDIERS = 0x400000;
  static constexpr int32_t VEHICLE = 0x200000;
  // Also carried by the gold mine, the oil patch and the placement footprint.
  static constexpr int32_t BUILDING = 0x100000;
  static constexpr int32_t SHIPS = 0x080000;
  static constexpr int32_t NEUTRAL = 0x040000;
  // Only the Human towers carry it.
  static constexpr int32_t DEFENCE = 0x020000;
  static constexpr int32_t ATTACK = 0x010000;
  // Ships are not war units here.
  static constexpr int32_t MASK_WARUNITS = VEHICLE | SOLDIERS | AVIATION;
};

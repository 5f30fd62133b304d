#pragma once

#include <cstdint>

// One side's stock in the ledger, and the technology bits finished buildings add.
class Resources {
 public:
  // The default bit of every object; nothing reads it.
  static constexpr int32_t TECH1 = 1;
  static constexpr int32_t TECH_CASTLE = 2;
  static constexpr int32_t TECH_FARM = 4;
  static constexpr int32_t TECH_SAMWILL = 8;
  static constexpr int32_t TECH_BLACKSMITH = 16;
  static constexpr int32_t TECH_SHIPYARD = 32;
  static constexpr int32_t TECH_BARRACK = 64;
  // The two castle upgrades.
  static constexpr int32_t TECH_CASTLE2 = 128;
  static constexpr int32_t TECH_CASTLE3 = 256;
  static constexpr int32_t TECH_MAGIC = 512;
  // Never set.
  static constexpr int32_t TECH11 = 1024;

  int32_t Gold = 0;
  int32_t Wood = 0;
  int32_t Oil = 0;
  // Army limit and army in use.
  int32_t Army = 0;
  int32_t Units = 0;
  int32_t Tech = 0;
};

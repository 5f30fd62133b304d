/*
 * Ties the shared warship code to the cNShip row of the ship kinds.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/ShipKinds.h"
#include "Units/Warship.h"

class NShip final : public Warship {
 public:
  NShip(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Warship(ShipKinds::Row(MemoryManager::cNShip), x, y, side, std::move(guid)) {}
};

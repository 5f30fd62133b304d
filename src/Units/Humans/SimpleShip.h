/*
 * Builds a Warship from the ShipKinds row for cSimpleShip and adds no state of its own.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/ShipKinds.h"
#include "Units/Warship.h"

class SimpleShip final : public Warship {
 public:
  SimpleShip(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Warship(ShipKinds::Row(MemoryManager::cSimpleShip), x, y, side, std::move(guid)) {}
};

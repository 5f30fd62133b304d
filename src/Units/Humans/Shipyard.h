/*
 * Builds a ShipyardKind from the row that ShipKinds keeps for shipyards, fetched through
 * ShipyardRow, not Row.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/ShipKinds.h"
#include "Units/ShipyardKind.h"

class Shipyard final : public ShipyardKind {
 public:
  Shipyard(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : ShipyardKind(ShipKinds::ShipyardRow(MemoryManager::cShipyard), x, y, side,
                     std::move(guid)) {}
};

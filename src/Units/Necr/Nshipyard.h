/*
 * Ties the shared shipyard code to the cNshipyard row, which comes from ShipKinds::ShipyardRow and
 * not from BuildingKinds.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/ShipKinds.h"
#include "Units/ShipyardKind.h"

class Nshipyard final : public ShipyardKind {
 public:
  Nshipyard(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : ShipyardKind(ShipKinds::ShipyardRow(MemoryManager::cNshipyard), x, y, side,
                     std::move(guid)) {}
};

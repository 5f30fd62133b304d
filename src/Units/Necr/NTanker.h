/*
 * Ties the shared tanker code to the cNTanker row, taken from the same ShipKinds as warships.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/ShipKinds.h"
#include "Units/TankerUnit.h"

class NTanker final : public TankerUnit {
 public:
  NTanker(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : TankerUnit(ShipKinds::Row(MemoryManager::cNTanker), x, y, side, std::move(guid)) {}
};

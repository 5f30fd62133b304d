/*
 * Ties the shared Castle code to the cNcastle row of the building kinds.
 */
#pragma once

#include "Units/BuildingKinds.h"
#include "Units/Castle.h"
#include "Units/MemoryManager.h"

class Ncastle final : public Castle {
 public:
  Ncastle(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Castle(BuildingKinds::Row(MemoryManager::cNcastle), x, y, side, std::move(guid)) {}
};

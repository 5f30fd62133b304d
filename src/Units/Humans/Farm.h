/*
 * A PlainBuilding set up from the cFarm row, adding neither fields nor overrides.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Farm final : public PlainBuilding {
 public:
  Farm(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : PlainBuilding(BuildingKinds::Row(MemoryManager::cFarm), x, y, side, std::move(guid)) {}
};

/*
 * Ties the PlainBuilding code to the cNsawmill row, the same base as the blacksmith.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Nsawmill final : public PlainBuilding {
 public:
  Nsawmill(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : PlainBuilding(BuildingKinds::Row(MemoryManager::cNsawmill), x, y, side, std::move(guid)) {}
};

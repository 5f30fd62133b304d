/*
 * Builds a PlainBuilding from the BuildingKinds row for cSawmill, with nothing overridden or added
 * here.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Sawmill final : public PlainBuilding {
 public:
  Sawmill(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : PlainBuilding(BuildingKinds::Row(MemoryManager::cSawmill), x, y, side, std::move(guid)) {}
};

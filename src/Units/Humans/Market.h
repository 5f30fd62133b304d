#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

// Built by the workers of both factions; it keeps the Human bit of its type code.
class Market final : public PlainBuilding {
 public:
  Market(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : PlainBuilding(BuildingKinds::Row(MemoryManager::cMarket), x, y, side, std::move(guid)) {}
};

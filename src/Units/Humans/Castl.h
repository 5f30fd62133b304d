/*
 * Gives Castle the cCastl row; upgrades and saving are all inherited from Castle.
 */
#pragma once

#include "Units/BuildingKinds.h"
#include "Units/Castle.h"
#include "Units/MemoryManager.h"

class Castl final : public Castle {
 public:
  Castl(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Castle(BuildingKinds::Row(MemoryManager::cCastl), x, y, side, std::move(guid)) {}
};

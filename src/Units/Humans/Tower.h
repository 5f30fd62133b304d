/*
 * Builds a TowerKind from the TowerKinds row for cTower; nothing is overridden here.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/TowerKind.h"
#include "Units/TowerKinds.h"

class Tower final : public TowerKind {
 public:
  Tower(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : TowerKind(TowerKinds::Row(MemoryManager::cTower), x, y, side, std::move(guid)) {}
};

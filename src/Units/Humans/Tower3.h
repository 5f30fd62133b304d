/*
 * Passes the cTower3 row of TowerKinds to TowerKind, which does all the work.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/TowerKind.h"
#include "Units/TowerKinds.h"

class Tower3 final : public TowerKind {
 public:
  Tower3(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : TowerKind(TowerKinds::Row(MemoryManager::cTower3), x, y, side, std::move(guid)) {}
};

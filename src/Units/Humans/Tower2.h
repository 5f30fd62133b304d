/*
 * Differs from Tower only in the TowerKinds row it passes on, that of cTower2.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/TowerKind.h"
#include "Units/TowerKinds.h"

class Tower2 final : public TowerKind {
 public:
  Tower2(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : TowerKind(TowerKinds::Row(MemoryManager::cTower2), x, y, side, std::move(guid)) {}
};

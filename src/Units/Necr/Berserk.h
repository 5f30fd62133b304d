/*
 * Ties the shared foot soldier code to the cBerserk row and adds no behavior.
 */
#pragma once

#include "Units/FootSoldier.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"

class Berserk final : public FootSoldier {
 public:
  Berserk(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : FootSoldier(FootSoldierKinds::Row(MemoryManager::cBerserk), x, y, side, std::move(guid)) {}
};

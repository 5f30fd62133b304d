/*
 * Defines a foot soldier that adds nothing to FootSoldier but the table row for cSkeleton.
 */
#pragma once

#include "Units/FootSoldier.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"

class Skeleton final : public FootSoldier {
 public:
  Skeleton(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : FootSoldier(FootSoldierKinds::Row(MemoryManager::cSkeleton), x, y, side, std::move(guid)) {}
};

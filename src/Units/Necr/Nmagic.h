/*
 * Ties the shared Factory code to the cNmagic row, the same base as the barracks.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Nmagic final : public Factory {
 public:
  Nmagic(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Factory(BuildingKinds::Row(MemoryManager::cNmagic), x, y, side, std::move(guid)) {}
};

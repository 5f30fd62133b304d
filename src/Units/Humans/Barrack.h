/*
 * A Factory built from the cBarrack row, with no state or overrides of its own.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Barrack final : public Factory {
 public:
  Barrack(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Factory(BuildingKinds::Row(MemoryManager::cBarrack), x, y, side, std::move(guid)) {}
};

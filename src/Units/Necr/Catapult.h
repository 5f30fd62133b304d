/*
 * Ties the shared siege engine code to the cCatapult row; the class itself only forwards
 * arguments.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/SiegeEngine.h"
#include "Units/SiegeEngineKinds.h"

class Catapult final : public SiegeEngine {
 public:
  Catapult(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : SiegeEngine(SiegeEngineKinds::Row(MemoryManager::cCatapult), x, y, side, std::move(guid)) {}
};

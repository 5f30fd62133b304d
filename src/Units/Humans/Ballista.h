/*
 * Ties SiegeEngine to the cBallista row; the constructor's only work is looking that row up.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/SiegeEngine.h"
#include "Units/SiegeEngineKinds.h"

class Ballista final : public SiegeEngine {
 public:
  Ballista(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : SiegeEngine(SiegeEngineKinds::Row(MemoryManager::cBallista), x, y, side, std::move(guid)) {}
};

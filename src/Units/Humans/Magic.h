/*
 * A Factory set up from the cMagic row; its behaviour is entirely inherited.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Magic final : public Factory {
 public:
  Magic(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Factory(BuildingKinds::Row(MemoryManager::cMagic), x, y, side, std::move(guid)) {}
};

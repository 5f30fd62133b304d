/*
 * Ties the shared Factory building code to the cNbarracks row and overrides nothing of it.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Nbarracks final : public Factory {
 public:
  Nbarracks(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Factory(BuildingKinds::Row(MemoryManager::cNbarracks), x, y, side, std::move(guid)) {}
};

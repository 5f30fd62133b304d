/*
 * Ties the PlainBuilding code to the cNblacksmith row; unlike the barracks, it does not derive
 * from Factory.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Nblacksmith final : public PlainBuilding {
 public:
  Nblacksmith(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : PlainBuilding(BuildingKinds::Row(MemoryManager::cNblacksmith), x, y, side,
                      std::move(guid)) {}
};

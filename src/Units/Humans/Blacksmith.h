/*
 * A PlainBuilding set up from the cBlacksmith row; unlike Barrack it does not derive directly from
 * Factory.
 */
#pragma once

#include "Units/BuildingKind.h"
#include "Units/BuildingKinds.h"
#include "Units/MemoryManager.h"

class Blacksmith final : public PlainBuilding {
 public:
  Blacksmith(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : PlainBuilding(BuildingKinds::Row(MemoryManager::cBlacksmith), x, y, side, std::move(guid)) {
  }
};

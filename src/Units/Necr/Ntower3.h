/*
 * Defines a tower whose whole configuration is the table row found under its type code cNtower3.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/TowerKind.h"
#include "Units/TowerKinds.h"

class Ntower3 final : public TowerKind {
 public:
  Ntower3(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : TowerKind(TowerKinds::Row(MemoryManager::cNtower3), x, y, side, std::move(guid)) {}
};

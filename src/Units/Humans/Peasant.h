/*
 * Builds a WorkerUnit from the WorkerKinds row for cPeasant and adds no behaviour of its own.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/WorkerKinds.h"
#include "Units/WorkerUnit.h"

class Peasant final : public WorkerUnit {
 public:
  Peasant(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : WorkerUnit(WorkerKinds::Row(MemoryManager::cPeasant), x, y, side, std::move(guid)) {}
};

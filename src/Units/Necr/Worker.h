/*
 * Defines a worker that adds nothing to WorkerUnit but the table row found under cWorker.
 */
#pragma once

#include "Units/MemoryManager.h"
#include "Units/WorkerKinds.h"
#include "Units/WorkerUnit.h"

class Worker final : public WorkerUnit {
 public:
  Worker(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : WorkerUnit(WorkerKinds::Row(MemoryManager::cWorker), x, y, side, std::move(guid)) {}
};

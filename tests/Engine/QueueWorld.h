/*
 * Fixture base for production queue tests: it adds worker kinds to the building world and gives
 * short reads of side 1's stock and of a building's queue.
 */
#pragma once

#include "Engine/ProductionQueue.h"
#include "Units/BuildingWorld.h"
#include "Units/Castle.h"
#include "Units/WorkerKinds.h"

// The building world with the workers registered and a ledger to pay from.
class QueueWorld : public BuildingWorld {
 protected:
  using M = MemoryManager;
  static constexpr int kUnitPeriod = Global::FPS / 2;
  static constexpr int kUpgradePeriod = Global::FPS * 2;

  void SetUp() override {
    BuildingWorld::SetUp();
    WorkerKinds::RegisterKinds();
  }

  static double gold() { return resource(1, InformPanel::PGold); }
  static double wood() { return resource(1, InformPanel::PWood); }
  static double oil() { return resource(1, InformPanel::POil); }
  // Null both when the building has no queue and when its queue is empty; the queue keeps
  // ownership of the item.
  static ProductionQueueItem* head(const myUnit& building) {
    ProductionQueue::Items* items = ProductionQueue::GetArrayFor(&building);
    return items && !items->empty() ? items->front().get() : nullptr;
  }
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/ProductionQueueItem.h"
#include "Engine/UnitHandle.h"

class myUnit;

// The production queue of one of the local player's buildings, in its world's set of queues
// (ProductionQueues). Only the head item advances; the items behind it have paid nothing. Losing
// the building, or cancelling the head, gives back what the head paid. The static operations are
// the panels' way into the current world's queues; without a world there are none.
class ProductionQueue {
 public:
  using Items = std::vector<std::shared_ptr<ProductionQueueItem>>;

  // As ProductionQueues, on the current world's queues.
  static void Add(myUnit* building, int32_t typeCode, int32_t speed,
                  ProductionQueueItem::Callback callback = {});
  static void RemoveFirstFor(const myUnit* building);
  static Items* GetArrayFor(const myUnit* building);
  static void RemoveBuilding(const myUnit* building);
  static void UpdateQueue();
  static void Clear();
  static std::size_t QueueCount();

  explicit ProductionQueue(myUnit* building);

  // Steps the head and drops it when it completes; whether items are left.
  bool Update();
  // Cancels and drops the head, when there is one.
  void Cancel();
  // The building while it lives the life it had when the queue was made and is not dead.
  ProductionBuildings* building() const;
  bool belongsTo(const myUnit* unit) const;

  Items array;

 private:
  UnitHandle _prodBuilding;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Panel/additional/ProductionQueueItem.h"
#include "Engine/UnitHandle.h"

class myUnit;

// The production queues of the local player's buildings: the static registry of every queue,
// and the queue of one building. Only the head item of a queue advances; the items behind it
// have paid nothing. Losing the building, or cancelling the head, gives back what the head paid.
class ProductionQueue {
 public:
  using Items = std::vector<std::shared_ptr<ProductionQueueItem>>;

  // Appends an item to the building's queue, making the queue when there is none. A unit that is
  // not a production building gets a queue of its own without a building, dropped unpaid on the
  // next frame.
  static void Add(myUnit* building, int32_t typeCode, int32_t speed,
                  ProductionQueueItem::Callback callback = {});
  // Cancels the head of the building's queue with its refund; the queue stays.
  static void RemoveFirstFor(const myUnit* building);
  // The building's live items, head first, or null when it has no queue.
  static Items* GetArrayFor(const myUnit* building);
  // The building is lost: its head is cancelled with the refund and the queue dropped.
  static void RemoveBuilding(const myUnit* building);
  // Once per frame before the world's tick: every queue steps its head; the queue of a building
  // that is gone or dead is cancelled and dropped, an emptied queue is dropped.
  static void UpdateQueue();
  // The mission is over or the world torn down: every queue is forgotten, nothing is refunded.
  static void Clear();
  static std::size_t QueueCount() { return arrayQueue.size(); }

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
  static ProductionQueue* find(const myUnit* building);
  static void remove(const ProductionQueue* queue);
  static bool listed(const ProductionQueue* queue);

  static inline std::vector<std::shared_ptr<ProductionQueue>> arrayQueue;

  UnitHandle _prodBuilding;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/ProductionQueue.h"
#include "Engine/ProductionQueueItem.h"

class Ledger;
class myUnit;

// The production queues of one world, one per building, paid from that world's ledger. The
// world steps them once per frame before its tick and forgets them when its mission ends.
class ProductionQueues {
 public:
  explicit ProductionQueues(Ledger& ledger) : ledger_(ledger) {}
  ProductionQueues(const ProductionQueues&) = delete;
  ProductionQueues& operator=(const ProductionQueues&) = delete;

  // Appends an item to the building's queue, making the queue when there is none. A unit that is
  // not a production building gets a queue of its own without a building, dropped unpaid on the
  // next frame.
  void Add(myUnit* building, int32_t typeCode, int32_t speed,
           ProductionQueueItem::Callback callback = {});
  // Cancels the head of the building's queue with its refund; the queue stays.
  void RemoveFirstFor(const myUnit* building);
  // The building's live items, head first, or null when it has no queue.
  ProductionQueue::Items* GetArrayFor(const myUnit* building);
  // The building is lost: its head is cancelled with the refund and the queue dropped.
  void RemoveBuilding(const myUnit* building);
  // Every queue steps its head; the queue of a building that is gone or dead is cancelled and
  // dropped, an emptied queue is dropped.
  void Update();
  // Every queue is forgotten, nothing is refunded.
  void Clear();
  std::size_t size() const { return queues_.size(); }

 private:
  ProductionQueue* find(const myUnit* building) const;
  void remove(const ProductionQueue* queue);
  bool listed(const ProductionQueue* queue) const;

  Ledger& ledger_;
  std::vector<std::shared_ptr<ProductionQueue>> queues_;
};

/*
 * Keeps the list of building queues, creates them on demand and steps each one's head. Completing
 * or cancelling an item can call back into this list, so a queue is unlisted before it is
 * cancelled and Update walks a copy, checking each entry against the live list.
 */
#include "Engine/ProductionQueues.h"

#include <algorithm>
#include <utility>

#include "Primitives/ProductionBuildings.h"

void ProductionQueues::Add(myUnit* building, int32_t typeCode, int32_t speed,
                           ProductionQueueItem::Callback callback) {
  ProductionQueue* queue = find(building);
  // A unit that is not a production building is never matched by find, so each Add for it makes
  // another queue.
  if (!queue) queue = queues_.emplace_back(std::make_shared<ProductionQueue>(building)).get();
  queue->array.push_back(std::make_shared<ProductionQueueItem>(
      dynamic_cast<ProductionBuildings*>(building), typeCode, speed, std::move(callback), ledger_));
}

void ProductionQueues::RemoveFirstFor(const myUnit* building) {
  if (ProductionQueue* queue = find(building)) queue->Cancel();
}

ProductionQueue::Items* ProductionQueues::GetArrayFor(const myUnit* building) {
  ProductionQueue* queue = find(building);
  // Points into the queue itself, so it must not be kept past a step or removal that may drop the
  // queue.
  return queue ? &queue->array : nullptr;
}

void ProductionQueues::RemoveBuilding(const myUnit* building) {
  const auto found = std::find_if(queues_.begin(), queues_.end(),
                                  [building](const auto& q) { return q->belongsTo(building); });
  if (found == queues_.end()) return;
  // Kept alive while the cancel reaches the building.
  const std::shared_ptr<ProductionQueue> held = *found;
  // Unlisted before the cancel: a call back from the building then finds no queue and cannot
  // cancel the next item as well.
  queues_.erase(found);
  held->Cancel();
}

// A snapshot, so that removing one queue costs the next one nothing, and a queue dropped from
// inside another's step is not stepped.
void ProductionQueues::Update() {
  // Queues added during the pass are not in the copy and take their first step in the next one.
  const auto snapshot = queues_;
  for (const auto& queue : snapshot) {
    if (!listed(queue.get())) continue;
    if (!queue->building()) {
      remove(queue.get());
      // The refund needs no building: the item pays the ledger directly and skips the message when
      // its handle is empty.
      queue->Cancel();
    } else if (!queue->Update()) {
      remove(queue.get());
    }
  }
}

void ProductionQueues::Clear() {
  queues_.clear();
}

ProductionQueue* ProductionQueues::find(const myUnit* building) const {
  for (const auto& queue : queues_)
    if (queue->belongsTo(building)) return queue.get();
  return nullptr;
}

void ProductionQueues::remove(const ProductionQueue* queue) {
  std::erase_if(queues_, [queue](const auto& q) { return q.get() == queue; });
}

bool ProductionQueues::listed(const ProductionQueue* queue) const {
  return std::any_of(queues_.begin(), queues_.end(),
                     [queue](const auto& q) { return q.get() == queue; });
}

/*
 * Keeps one queue per building in a static list and steps the heads. Add finds or makes the queue,
 * UpdateQueue steps each listed one, and a queue leaves the list when it runs empty or its
 * building is gone. Completing or cancelling a head calls out to other code that may come back
 * here, so the steps hold shared pointers and look entries up again.
 */
#include "Engine/Panel/additional/ProductionQueue.h"

#include <algorithm>

#include "Primitives/ProductionBuildings.h"

namespace {

ProductionBuildings* asProduction(myUnit* unit) {
  // Null for a null unit and for one that is not a production building.
  return dynamic_cast<ProductionBuildings*>(unit);
}

}  // namespace

ProductionQueue::ProductionQueue(myUnit* building) : _prodBuilding(asProduction(building)) {}

void ProductionQueue::Add(myUnit* building, int32_t typeCode, int32_t speed,
                          ProductionQueueItem::Callback callback) {
  ProductionQueue* queue = find(building);
  if (!queue) queue = arrayQueue.emplace_back(std::make_shared<ProductionQueue>(building)).get();
  queue->array.push_back(std::make_shared<ProductionQueueItem>(asProduction(building), typeCode,
                                                               speed, std::move(callback)));
}

void ProductionQueue::RemoveFirstFor(const myUnit* building) {
  if (ProductionQueue* queue = find(building)) queue->Cancel();
}

ProductionQueue::Items* ProductionQueue::GetArrayFor(const myUnit* building) {
  ProductionQueue* queue = find(building);
  // Points into the queue itself, so it must not be kept after the queue is dropped.
  return queue ? &queue->array : nullptr;
}

void ProductionQueue::RemoveBuilding(const myUnit* building) {
  ProductionQueue* queue = find(building);
  if (!queue) return;
  // Kept alive while the cancel reaches the building.
  auto kept = std::find_if(arrayQueue.begin(), arrayQueue.end(),
                           [queue](const auto& q) { return q.get() == queue; });
  std::shared_ptr<ProductionQueue> held = *kept;
  // Unlisted before the cancel, so code reached from it no longer finds this queue.
  remove(queue);
  held->Cancel();
}

// A snapshot, so that removing one queue costs the next one nothing, and a queue dropped from
// inside another's step is not stepped.
void ProductionQueue::UpdateQueue() {
  const auto snapshot = arrayQueue;
  for (const auto& queue : snapshot) {
    if (!listed(queue.get())) continue;
    if (!queue->building()) {
      // The snapshot still owns the queue, so Cancel can run after the removal.
      remove(queue.get());
      queue->Cancel();
    } else if (!queue->Update()) {
      remove(queue.get());
    }
  }
}

void ProductionQueue::Clear() {
  arrayQueue.clear();
}

bool ProductionQueue::Update() {
  // A queue emptied by a cancel stays listed until this false makes UpdateQueue drop it.
  if (array.empty()) return false;
  const std::shared_ptr<ProductionQueueItem> head = array.front();
  // Erased by value, not position, since the completion callback may have changed the array.
  if (head->Update()) std::erase(array, head);
  return !array.empty();
}

void ProductionQueue::Cancel() {
  if (array.empty()) return;
  const std::shared_ptr<ProductionQueueItem> head = array.front();
  // Taken out before Cancel, so a nested call cannot meet the same head again.
  std::erase(array, head);
  head->Cancel();
}

ProductionBuildings* ProductionQueue::building() const {
  // The cast holds because the constructor fills the handle through asProduction.
  auto* target = static_cast<ProductionBuildings*>(_prodBuilding.get());
  return target && !target->Dead() ? target : nullptr;
}

bool ProductionQueue::belongsTo(const myUnit* unit) const {
  // Dead() is not asked here, unlike in building(), so RemoveBuilding can still match a building
  // that has just died.
  return unit && !_prodBuilding.expired() && _prodBuilding.get() == unit;
}

ProductionQueue* ProductionQueue::find(const myUnit* building) {
  for (const auto& queue : arrayQueue)
    if (queue->belongsTo(building)) return queue.get();
  return nullptr;
}

void ProductionQueue::remove(const ProductionQueue* queue) {
  std::erase_if(arrayQueue, [queue](const auto& q) { return q.get() == queue; });
}

bool ProductionQueue::listed(const ProductionQueue* queue) {
  return std::any_of(arrayQueue.begin(), arrayQueue.end(),
                     [queue](const auto& q) { return q.get() == queue; });
}

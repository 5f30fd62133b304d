/*
 * Forwards the static calls to the queues of the current world, and steps or cancels the head item
 * of a single building's queue. Items call out to the building and the panel while they complete
 * or cancel, so the head is held by a shared pointer and looked up again by value rather than by
 * position.
 */
#include "Engine/ProductionQueue.h"

#include <algorithm>
#include <utility>

#include "Engine/ProductionQueues.h"
#include "Engine/WARWorld.h"
#include "Primitives/ProductionBuildings.h"

namespace {

// Asked anew on each call, so no pointer to the queues outlasts its world.
ProductionQueues* currentQueues() {
  WARWorld* world = WARWorld::getInstance();
  return world ? &world->productionQueues() : nullptr;
}

}  // namespace

void ProductionQueue::Add(myUnit* building, int32_t typeCode, int32_t speed,
                          ProductionQueueItem::Callback callback) {
  if (ProductionQueues* queues = currentQueues())
    queues->Add(building, typeCode, speed, std::move(callback));
}

void ProductionQueue::RemoveFirstFor(const myUnit* building) {
  if (ProductionQueues* queues = currentQueues()) queues->RemoveFirstFor(building);
}

ProductionQueue::Items* ProductionQueue::GetArrayFor(const myUnit* building) {
  ProductionQueues* queues = currentQueues();
  return queues ? queues->GetArrayFor(building) : nullptr;
}

void ProductionQueue::RemoveBuilding(const myUnit* building) {
  if (ProductionQueues* queues = currentQueues()) queues->RemoveBuilding(building);
}

void ProductionQueue::UpdateQueue() {
  if (ProductionQueues* queues = currentQueues()) queues->Update();
}

void ProductionQueue::Clear() {
  if (ProductionQueues* queues = currentQueues()) queues->Clear();
}

std::size_t ProductionQueue::QueueCount() {
  const ProductionQueues* queues = currentQueues();
  return queues ? queues->size() : 0;
}

ProductionQueue::ProductionQueue(myUnit* building)
    : _prodBuilding(dynamic_cast<ProductionBuildings*>(building)) {}

bool ProductionQueue::Update() {
  if (array.empty()) return false;
  const std::shared_ptr<ProductionQueueItem> head = array.front();
  // Erased by value because the callbacks run inside this Update and may already have changed the
  // array; if the head is gone, nothing else is removed.
  if (head->Update()) std::erase(array, head);
  // Checked after the callbacks, so an item they append keeps the queue going.
  return !array.empty();
}

void ProductionQueue::Cancel() {
  if (array.empty()) return;
  const std::shared_ptr<ProductionQueueItem> head = array.front();
  // Taken out before the cancel, so the building finds the array without it when the message
  // arrives.
  std::erase(array, head);
  head->Cancel();
}

ProductionBuildings* ProductionQueue::building() const {
  // The static cast holds because the constructor stored the result of a dynamic cast to this same
  // type.
  auto* target = static_cast<ProductionBuildings*>(_prodBuilding.get());
  return target && !target->Dead() ? target : nullptr;
}

bool ProductionQueue::belongsTo(const myUnit* unit) const {
  // Unlike building(), this does not ask Dead(), so a dead building's queue can still be found and
  // refunded.
  return unit && !_prodBuilding.expired() && _prodBuilding.get() == unit;
}

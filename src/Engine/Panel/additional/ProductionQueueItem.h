#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/UnitHandle.h"

class ProductionBuildings;
class ProductionInformationIcon;

// One unit or castle upgrade waiting in a building's production queue. Only the head of a queue
// pays: every `speed` updates it tries to pay one share of its cost, and after the last share it
// tells its building to produce. The local side always pays.
class ProductionQueueItem {
 public:
  using Callback = std::function<void()>;

  // The costs are read once, here. `building` may be empty: the item then pays and completes
  // but tells nobody. `speed` of 0 or less counts as 1.
  ProductionQueueItem(ProductionBuildings* building, int32_t typeCode, int32_t speed,
                      Callback callback);

  // One frame as the head of its queue; true on the update on which the item completes.
  bool Update();
  // Gives back what was paid and tells the building; an item that has completed does nothing.
  void Cancel();

  ProductionBuildings* building() const;
  int32_t paidGold() const { return cgold; }
  int32_t paidWood() const { return cwood; }
  int32_t paidOil() const { return coil; }

  int32_t TypeCode;
  // The paying side.
  int32_t IdCommand = 1;
  // Shares paid so far, 0 to `Global::ProductionAnimationSteps`.
  int32_t Step = 0;
  // The queue icon that shows this item, set by the panel whenever it draws the queue.
  std::weak_ptr<ProductionInformationIcon> sprite;

 private:
  bool canPay() const;
  void payShare();
  void payRemainders();
  void complete();

  UnitHandle productionBuilding;
  int32_t speed;
  Callback _functionClick;
  int32_t gold, wood, oil;
  int32_t sgold, swood, soil;
  int32_t cgold = 0, cwood = 0, coil = 0;
  int32_t EventTime = 0;
  bool done_ = false;
};

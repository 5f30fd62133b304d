#pragma once

#include <cstdint>
#include <functional>

#include "Engine/UnitHandle.h"

class Ledger;
class ProductionBuildings;

// One unit or castle upgrade waiting in a building's production queue. Only the head of a queue
// pays: every `speed` updates it tries to pay one share of its cost, and after the last share it
// tells its building to produce. The local side always pays, into the ledger of its world.
class ProductionQueueItem {
 public:
  using Callback = std::function<void()>;

  // The costs are read once, here. `building` may be empty: the item then pays and completes
  // but tells nobody. `speed` of 0 or less counts as 1. It pays from `ledger`, its queue's.
  ProductionQueueItem(ProductionBuildings* building, int32_t typeCode, int32_t speed,
                      Callback callback, Ledger& ledger);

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
  // Whatever shows the item hears here that it completed, after the callback; the command panel
  // sets it whenever it draws the queue.
  Callback onComplete;

 private:
  bool canPay() const;
  void payShare();
  void payRemainders();
  void complete();

  Ledger& ledger_;
  UnitHandle productionBuilding;
  int32_t speed;
  Callback _functionClick;
  int32_t gold, wood, oil;
  int32_t sgold, swood, soil;
  int32_t cgold = 0, cwood = 0, coil = 0;
  int32_t EventTime = 0;
  bool done_ = false;
};

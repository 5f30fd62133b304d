#pragma once

#include "Engine/Panel/additional/ProductionItem.h"

// A unit card of a production building: a press plays the tile sound, queues the unit at the
// building (paid in shares every half second) and runs `callback`, which the queue runs again
// when the unit is fully paid. It sends no "triggered".
//
//   auto tile = std::make_shared<UnitItem>(barrack, MemoryManager::cWarrior, drawQueue);
class UnitItem : public ProductionItem {
 public:
  UnitItem(myUnit* building, int32_t unitCode, Callback callback);
  const char* typeName() const override { return "UnitItem"; }

 protected:
  void Click() override;
};

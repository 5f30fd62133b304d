#include "Engine/Panel/additional/UnitItem.h"

#include "Engine/Global.h"
#include "Engine/ProductionQueue.h"

UnitItem::UnitItem(myUnit* building, int32_t unitCode, Callback callback)
    : ProductionItem(building, unitCode, std::move(callback)) {}

// A building that died since the card was made queues nothing.
void UnitItem::Click() {
  PlayTileSound(S_menu_cancel);
  myUnit* building = owner();
  if (!building) return;
  ProductionQueue::Add(building, Code, Global::FPS / 2, _functionClick);
  if (_functionClick) _functionClick();
}

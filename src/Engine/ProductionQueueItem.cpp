#include "Engine/ProductionQueueItem.h"

#include <algorithm>

#include "Engine/Global.h"
#include "Engine/Ledger.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/UnitSettings.h"

namespace {

constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;
constexpr int32_t kOil = 2;

}  // namespace

ProductionQueueItem::ProductionQueueItem(ProductionBuildings* building, int32_t typeCode,
                                         int32_t speed, Callback callback, Ledger& ledger)
    : TypeCode(typeCode),
      ledger_(ledger),
      productionBuilding(building),
      speed(std::max(speed, 1)),
      _functionClick(std::move(callback)),
      gold(UnitSettings::GetCost(typeCode, kGold)),
      wood(UnitSettings::GetCost(typeCode, kWood)),
      oil(UnitSettings::GetCost(typeCode, kOil)),
      sgold(gold / Global::ProductionAnimationSteps),
      swood(wood / Global::ProductionAnimationSteps),
      soil(oil / Global::ProductionAnimationSteps) {}

ProductionBuildings* ProductionQueueItem::building() const {
  return static_cast<ProductionBuildings*>(productionBuilding.get());
}

bool ProductionQueueItem::Update() {
  if (done_) return true;
  ++EventTime;
  if (EventTime % speed != 0 || !canPay()) return false;
  payShare();
  if (Step < Global::ProductionAnimationSteps) return false;
  payRemainders();
  complete();
  return true;
}

// The ledger warns of the first shortage it is asked about, so the order decides which warning
// the player hears.
bool ProductionQueueItem::canPay() const {
  return ledger_.CanCreateUnits(IdCommand) &&
         ledger_.GetResource(IdCommand, Ledger::PWood, swood) >= swood &&
         ledger_.GetResource(IdCommand, Ledger::PGold, sgold) >= sgold &&
         ledger_.GetResource(IdCommand, Ledger::POil, soil) >= soil;
}

void ProductionQueueItem::payShare() {
  ++Step;
  cwood += swood;
  coil += soil;
  cgold += sgold;
  ledger_.Increase(-swood, Ledger::PWood, IdCommand);
  ledger_.Increase(-sgold, Ledger::PGold, IdCommand);
  ledger_.Increase(-soil, Ledger::POil, IdCommand);
}

// What the dropped fractions left is taken unchecked, so a balance may end a little below zero.
void ProductionQueueItem::payRemainders() {
  if (cwood < wood) ledger_.Increase(-(wood - cwood), Ledger::PWood, IdCommand);
  if (cgold < gold) ledger_.Increase(-(gold - cgold), Ledger::PGold, IdCommand);
  if (coil < oil) ledger_.Increase(-(oil - coil), Ledger::POil, IdCommand);
  cwood = wood;
  cgold = gold;
  coil = oil;
}

// Marked done first: whatever the building or the panel does next cannot cancel a paid item.
void ProductionQueueItem::complete() {
  done_ = true;
  if (ProductionBuildings* target = building()) target->PanelMessage(0, TypeCode, 1);
  if (_functionClick) _functionClick();
  if (onComplete) onComplete();
}

void ProductionQueueItem::Cancel() {
  if (done_) return;
  done_ = true;
  // Only what was paid comes back, so there is a ledger whenever there is anything to refund.
  if (cwood > 0) ledger_.Increase(cwood, Ledger::PWood, IdCommand);
  if (coil > 0) ledger_.Increase(coil, Ledger::POil, IdCommand);
  if (cgold > 0) ledger_.Increase(cgold, Ledger::PGold, IdCommand);
  cwood = coil = cgold = 0;
  if (ProductionBuildings* target = building()) target->CancelPanelMessage(0, TypeCode, 1);
}

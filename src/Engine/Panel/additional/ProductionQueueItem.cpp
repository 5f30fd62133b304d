/*
 * Charges an item's cost in equal shares and reports the result. Update counts frames, and on each
 * `speed`-th one takes a share if the side can afford it. The last share is followed by the
 * rounding remainders and by complete. Cancel returns the running totals instead, and done_
 * ensures that an item ends just once, either way.
 */
#include "Engine/Panel/additional/ProductionQueueItem.h"

#include <algorithm>

#include "Engine/Global.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/additional/ProductionInformationIcon.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/UnitSettings.h"

namespace {

constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;
constexpr int32_t kOil = 2;

}  // namespace

// `speed` is raised to at least 1 because Update divides by it. Shares are whole numbers rounded
// down: over 10 steps a cost of 125 would give shares of 12, 120 in total, and leave 5 for
// payRemainders.
ProductionQueueItem::ProductionQueueItem(ProductionBuildings* building, int32_t typeCode,
                                         int32_t speed, Callback callback)
    : TypeCode(typeCode),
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
  // Still true for a finished item, so its queue drops it.
  if (done_) return true;
  ++EventTime;
  // With a speed of 15, payment is tried on updates 15, 30 and 45. A refused try takes nothing and
  // waits another 15 updates, so a shortage delays the item but does not cancel it.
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
  return InformPanel::CanCreateUnits(IdCommand) &&
         InformPanel::GetResource(IdCommand, InformPanel::PWood, swood) >= swood &&
         InformPanel::GetResource(IdCommand, InformPanel::PGold, sgold) >= sgold &&
         InformPanel::GetResource(IdCommand, InformPanel::POil, soil) >= soil;
}

void ProductionQueueItem::payShare() {
  ++Step;
  // The totals grow with each share, so Cancel can refund exactly what was taken.
  cwood += swood;
  coil += soil;
  cgold += sgold;
  InformPanel::Increase(-swood, InformPanel::PWood, IdCommand);
  InformPanel::Increase(-sgold, InformPanel::PGold, IdCommand);
  InformPanel::Increase(-soil, InformPanel::POil, IdCommand);
}

// What the dropped fractions left is taken unchecked, so a balance may end a little below zero.
void ProductionQueueItem::payRemainders() {
  if (cwood < wood) InformPanel::Increase(-(wood - cwood), InformPanel::PWood, IdCommand);
  if (cgold < gold) InformPanel::Increase(-(gold - cgold), InformPanel::PGold, IdCommand);
  if (coil < oil) InformPanel::Increase(-(oil - coil), InformPanel::POil, IdCommand);
  // From here the paid totals equal the full cost.
  cwood = wood;
  cgold = gold;
  coil = oil;
}

// Marked done first: whatever the building or the panel does next cannot cancel a paid item.
void ProductionQueueItem::complete() {
  done_ = true;
  if (ProductionBuildings* target = building()) target->PanelMessage(0, TypeCode, 1);
  if (_functionClick) _functionClick();
  // The icon may be gone or never set, and the item completes all the same.
  if (auto icon = sprite.lock()) icon->Down();
}

void ProductionQueueItem::Cancel() {
  if (done_) return;
  // Set before the refund and the message, so a nested Cancel cannot pay back twice.
  done_ = true;
  if (cwood > 0) InformPanel::Increase(cwood, InformPanel::PWood, IdCommand);
  if (coil > 0) InformPanel::Increase(coil, InformPanel::POil, IdCommand);
  if (cgold > 0) InformPanel::Increase(cgold, InformPanel::PGold, IdCommand);
  // Cleared before the building is told, so the paid amounts already read 0.
  cwood = coil = cgold = 0;
  if (ProductionBuildings* target = building()) target->CancelPanelMessage(0, TypeCode, 1);
}

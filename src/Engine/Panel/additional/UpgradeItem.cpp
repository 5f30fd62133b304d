/*
 * Draws a castle's upgrade card and turns a press into a queued item plus a message to the castle.
 * Both the picture and that message use the Level copied at construction, so technology bits
 * gained later do not change a card already made.
 */
#include "Engine/Panel/additional/UpgradeItem.h"

#include "Engine/Global.h"
#include "Engine/Numbers.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/ProductionQueue.h"
#include "Engine/Resources.h"
#include "Primitives/Building.h"

namespace {

constexpr const char* kBackground = "412a000";

// The picture of the upgrade the bits lead to, or none.
const char* upgradePicture(int32_t level, bool human) {
  // The higher bit goes first because the bits add up: 130 (128 + 2) holds both and must give the
  // second picture.
  if (level & Resources::TECH_CASTLE2) return human ? "775a002" : "776a002";
  if (level & Resources::TECH_CASTLE) return human ? "774a001" : "777a001";
  return nullptr;
}

}  // namespace

UpgradeItem::UpgradeItem(myUnit* castle, int32_t castleCode, int32_t, Callback callback)
    : ProductionItem(Undrawn{}, castle, castleCode, std::move(callback)),
      Level(saturatingInt(InformPanel::GetResource(1, InformPanel::PTech))) {
  // Drawn only here, since CreateBody needs Level, which is not yet set while the base constructor
  // runs.
  build();
}

void UpgradeItem::CreateBody() {
  addPicture(kBackground, 0, 0);
  if (const char* picture = upgradePicture(Level, (Code & HumansBit) != 0))
    addPicture(picture, 0, 0);
  CreateCosts();
  addName();
}

void UpgradeItem::Click() {
  auto* castle = dynamic_cast<Building*>(owner());
  if (!castle) return;
  ProductionQueue::Add(castle, Code, Global::FPS * 2, _functionClick);
  castle->StartPanelMessage(0, Code, Level);
  if (_functionClick) _functionClick();
}

/*
 * Drives the panel at the bottom of the stage that shows the selected unit, the tiles it offers
 * and its production queue. Select stores the unit and its state and starts the opening tween
 * through show(); the tween's end calls OnComplete, which builds the strip from PanelTileChoice
 * and draws the queue. SelectUnits shows icons by kind instead and sets cMultiBuild, a hold during
 * which Select returns at once, until Update has counted it out or Forget ends it. The current
 * unit is asked for anew and tested for null at each use, since it may die while shown.
 */
#include "Engine/Panel/DownPanel.h"

#include <algorithm>
#include <map>
#include <string>

#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/additional/ExchangeItem.h"
#include "Engine/Panel/additional/InformationIcon.h"
#include "Engine/Panel/additional/ProductionInformationIcon.h"
#include "Engine/Panel/additional/ProductionItem.h"
#include "Engine/Panel/additional/UnitItem.h"
#include "Engine/Panel/additional/UnitsInformationIcon.h"
#include "Engine/Panel/additional/UpgradeItem.h"
#include "Engine/ProductionQueue.h"
#include "Engine/ProductionQueueItem.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Primitives/Defence.h"
#include "Primitives/ProductionBuildings.h"
#include "Primitives/Soldier.h"
#include "Units/MemoryManager.h"
#include "framework/AdMob/myAdMob.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Button.h"
#include "platform/DeferredQueue.h"
#include "platform/FlowLayout.h"
#include "platform/HorizontalLayout.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/Transitions.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr double kPanelWidth = DownPanel::PanelWidth;
constexpr double kPanelHeight = DownPanel::PanelHeight;
constexpr double kTileGap = 5;
// The strip ends before the close button.
constexpr double kStripWidth = kPanelWidth * 3 / 4 - 153;
constexpr double kStripY = 7;
constexpr double kGroupGap = 55;
constexpr double kGroupHeight = 100;
constexpr double kSingleGroupWidth = 100;
constexpr double kMultipleGroupWidth = 700;
constexpr double kBackgroundStartScale = 0.6;
constexpr double kFadeSeconds = 0.3;
constexpr double kGrowSeconds = 0.5;
constexpr int32_t kExchangePaid = 150;
constexpr int32_t kExchangeGained = 100;
// The interface sounds: a refusal, the close button, a rebuilt strip.
constexpr int32_t S_menu_cancel = 142;
constexpr int32_t S_menu_MENU_CLICK_1 = 143;
constexpr int32_t S_menu_MENU_SWITCH_1 = 144;

void playSound(int32_t id) {
  if (DownPanel::soundPlayer) DownPanel::soundPlayer(id);
}

// Null for a null unit as well as for one that is no factory, so callers may pass currentUnit()
// straight in.
ProductionBuildings* asFactory(myUnit* unit) {
  return dynamic_cast<ProductionBuildings*>(unit);
}

std::shared_ptr<platform::Button> makeButton(const char* up, const char* down) {
  return std::make_shared<platform::Button>(myAtlases::getTexture(up), "",
                                            myAtlases::getTexture(down));
}

// The queue row's callbacks may outlive the panel that gave them, so they go through the
// current panel.
void drawCurrentQueue() {
  if (DownPanel* panel = DownPanel::getInstance()) panel->drawQueue();
}

void drawQueueAndSelectAgain() {
  DownPanel* panel = DownPanel::getInstance();
  if (!panel) return;
  panel->drawQueue();
  if (myUnit* unit = panel->currentUnit(); unit && asFactory(unit)) panel->Select(unit);
}

// A press may be what removes its own card or icon, so what is taken off the panel is freed
// only after the frame.
template <class Held>
void releaseLater(Held held) {
  platform::DeferredQueue::post([held = std::move(held)] {});
}

std::string iconKey(int32_t code) {
  return MemoryManager::GetUnitIcon(code).value_or("");
}

}  // namespace

DownPanel::DownPanel(platform::Juggler& juggler) : juggler_(juggler) {
  instance = this;
  setName("DownPanel");
  imgBg = std::make_shared<platform::Image>(myAtlases::getTexture(myTranslator::dialogsdn_panel));
  imgBg->setName("background");
  imgBg->readjustSize(kPanelWidth, kPanelHeight);
  addChild(imgBg);
  icon_ = std::make_shared<platform::Sprite>();
  icon_->setName("icon");
  icon_->setPosition(10, 5);
  addChild(icon_);
  productionList_ =
      std::make_shared<platform::ScrollContainer>(kStripWidth, kPanelHeight, juggler_);
  productionList_->setName("productionList");
  productionList_->setPosition(kPanelWidth / 4, kStripY);
  productionList_->setVerticalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Off);
  auto row = std::make_shared<platform::HorizontalLayout>();
  row->setGap(kTileGap);
  productionList_->setLayout(row);
  addChild(productionList_);
  rootMenu_ = std::make_shared<platform::Sprite>();
  rootMenu_->setPosition(kPanelWidth / 4, kStripY);
  addChild(rootMenu_);
  recreateGroup(kSingleGroupWidth);
  // Runs once per start, and show() winds it back each time. Its end only hides the panel: the
  // unit, icons and cards stay as they are.
  timer_ = std::make_unique<platform::Timer>(HideDelayMs, 1);
  timer_->addEventListener(platform::Event::TIMER_COMPLETE, [this](platform::Event&) { hide(); });
  // Without a stage the layout waits for the panel to be added to one; laidOut_ keeps a later
  // adding from hiding the panel again.
  if (stage())
    layOut();
  else
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { layOut(); });
}

DownPanel::~DownPanel() {
  dispose();
}

// The top bar frees its panel only after the frame; until then the panel is no one's.
void DownPanel::dispose() {
  if (disposed_) return;
  disposed_ = true;
  timer_->stop();
  // The grow tween's callback holds a plain this, so it must leave the juggler before the panel is
  // gone.
  juggler_.removeTweens(imgBg.get());
  // A newer panel may have registered itself by now and must stay registered.
  if (instance == this) instance = nullptr;
  Sprite::dispose();
}

myUnit* DownPanel::living(const UnitHandle& handle) {
  myUnit* unit = handle.get();
  // A handle can still lead to a unit that is already marked dead; that counts as none.
  return unit && !unit->Dead() ? unit : nullptr;
}

// Scaled to fit the stage, centred across it and standing on its bottom edge. The view of the
// map may scroll on by the panel's height, so that the panel never hides the map's last rows.
void DownPanel::layOut() {
  if (laidOut_) return;
  laidOut_ = true;
  const double scale =
      std::min(myOptions::stageWidth / kPanelWidth, myOptions::stageHeight / kPanelHeight);
  setScale(scale);
  setPosition((myOptions::stageWidth - kPanelWidth * scale) / 2,
              myOptions::stageHeight - kPanelHeight * scale);
  setVisible(false);
  if (WARWorld* world = WARWorld::getInstance())
    world->scrollContainer()->setPaddingBottom(kPanelHeight * scale);
}

void DownPanel::UpdateTech() {
  // Refills the open panel without the opening tween. A hidden one can wait, because show() ends
  // in OnComplete, which reads the tech level anew.
  if (instance && instance->visible()) instance->OnComplete();
}

void DownPanel::RewardComplete(int32_t result) {
  // Only 0 pays out. The kind was noted in IsGoldReward when the reward tile was pressed, as this
  // call comes later.
  if (result != 0) return;
  InformPanel::Increase(RewardAmount, IsGoldReward ? InformPanel::PGold : InformPanel::PWood,
                        kLocalSide);
}

platform::Sprite* DownPanel::productionList() const {
  return productionList_.get();
}

platform::DisplayObjectContainer* DownPanel::group() const {
  return group_.get();
}

void DownPanel::Select(myUnit* unit) {
  if (!unit || _state == cMultiBuild) return;
  // A manned tower is shown as its soldiers. This path leaves currentUnit_ as it was, so
  // buildStrip and OnComplete have to test for cMultiBuild before they use the unit.
  if (auto* tower = dynamic_cast<Defence*>(unit); tower && !tower->GetSoldiersArray().empty()) {
    std::vector<myUnit*> soldiers;
    for (const auto& soldier : tower->GetSoldiersArray()) soldiers.push_back(soldier.get());
    SelectUnits(soldiers);
    show();
    return;
  }
  if (unit->isWarUnit() && !unit->m_ready()) {
    if (auto* tower = dynamic_cast<Defence*>(unit->ownerUnit.get()))
      tower->AddOrder(nullptr, Order::REDEPLOY);
  }
  _state = PanelTileChoice::StateOf(*unit);
  currentUnit_ = unit;
  ownerUnit_ = unit;
  // The new cards come only when the tween ends; left in place, the old unit's cards could still
  // be pressed until then.
  ClearProduction();
  if (buttonCancelBuild) buttonCancelBuild->removeFromParent(true);
  buttonCancelBuild.reset();
  if (buttonCancel) buttonCancel->removeFromParent(true);
  buttonCancel.reset();
  if (asFactory(unit)) makeCancelProductionButton();
  recreateGroup(kSingleGroupWidth);
  showIcon(*unit);
  // A foundation is stored as the current unit like the rest but hides the panel, and no close
  // button is made for it.
  if (unit->toString() == MemoryManager::cBuildingFoundation)
    hide();
  else
    show();
}

void DownPanel::SelectUnits(const std::vector<myUnit*>& units) {
  // The hold starts here, and UpdateIndex is zeroed at the end so that it counts in full from this
  // selection. The panel is not made visible; the tower path of Select calls show() itself.
  _state = cMultiBuild;
  recreateGroup(kMultipleGroupWidth);
  for (const PanelGroup& kind : PanelTileChoice::GroupsOf(units)) {
    UnitsInformationIcon& icon = addGroupIcon(kind.code);
    for (myUnit* unit : kind.units) icon.AddUnit(unit);
  }
  for (UnitsInformationIcon* icon : groupIcons()) icon->CompleteTexts();
  UpdateIndex = 0;
}

UnitsInformationIcon& DownPanel::addGroupIcon(int32_t code) {
  auto icon = std::make_shared<UnitsInformationIcon>(iconKey(code), code);
  // The icon is captured as a plain pointer: a shared one inside the icon's own listener would
  // keep the icon alive for good.
  icon->addEventListener(platform::Event::TRIGGERED,
                         [this, pressed = icon.get()](platform::Event&) { onGroupIcon(*pressed); });
  group_->addChild(icon);
  return *icon;
}

std::vector<UnitsInformationIcon*> DownPanel::groupIcons() const {
  std::vector<UnitsInformationIcon*> icons;
  for (int i = 0; i < group_->numChildren(); ++i)
    if (auto* icon = dynamic_cast<UnitsInformationIcon*>(group_->getChildAt(i)))
      icons.push_back(icon);
  return icons;
}

std::vector<PanelGroup> DownPanel::groups() const {
  std::vector<PanelGroup> kinds;
  for (UnitsInformationIcon* icon : groupIcons()) {
    // A kind whose units have all died stays in the result, empty, so that positions here match
    // the index PressGroup takes.
    PanelGroup kind{icon->Code(), {}};
    for (myUnit* unit : icon->Units())
      if (!unit->Dead()) kind.units.push_back(unit);
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

void DownPanel::PressGroup(std::size_t index) {
  const std::vector<UnitsInformationIcon*> icons = groupIcons();
  if (index < icons.size()) onGroupIcon(*icons[index]);
}

// One unit: the world selects it alone. Several: the world selects them (which shows the kind
// again), then each gets an icon of its own behind the kind's.
void DownPanel::onGroupIcon(UnitsInformationIcon& icon) {
  WARWorld* world = WARWorld::getInstance();
  if (!world) return;
  // Copied out first, because selecting and recreateGroup can take the icon, and with it its list,
  // off the panel.
  std::vector<myUnit*> units;
  for (myUnit* unit : icon.Units())
    if (!unit->Dead()) units.push_back(unit);
  if (units.empty()) return;
  if (units.size() == 1) {
    world->DeselectAllObject();
    world->SelectUnitsArray(units);
    Select(units.front());
    return;
  }
  recreateGroup(kMultipleGroupWidth);
  world->SelectUnitsArray(units);
  for (myUnit* unit : units) {
    UnitsInformationIcon& single = addGroupIcon(unit->toString());
    single.AddUnit(unit);
    single.CompleteTexts();
  }
}

void DownPanel::show() {
  setVisible(true);
  // A second show during the tween must stop the first one, or its callback would run as well and
  // build the strip twice.
  juggler_.removeTweens(imgBg.get());
  imgBg->setScale(kBackgroundStartScale);
  imgBg->setAlpha(0);
  juggler_.tween(imgBg.get(), kFadeSeconds, {.properties = {{"alpha", 1}}});
  // The callback hangs on the growing, 0.5 s, and not on the fade, 0.3 s, so the cards appear once
  // the background has settled.
  juggler_.tween(imgBg.get(), kGrowSeconds,
                 {.properties = {{"scaleX", 1}, {"scaleY", 1}},
                  .transition = platform::Transitions::EASE_OUT_BOUNCE,
                  .onComplete = [this] { OnComplete(); }});
  restartTimer();
  makeCloseButton();
  buttonCancel->setVisible(false);
}

void DownPanel::hide() {
  // The tween and the timer run on, so OnComplete may still fill the hidden panel; it does not
  // show it.
  setVisible(false);
}

void DownPanel::restartTimer() {
  timer_->stop();
  timer_->reset();
  timer_->start();
}

void DownPanel::ClearProduction() {
  productionList_->removeChildren(0, -1, true);
  productionList_->setHorizontalScrollPosition(0);
  rootMenu_->removeChildren(0, -1, true);
  shownTiles_.clear();
  releaseLater(std::move(cards_));
  cards_.clear();
}

void DownPanel::OnComplete() {
  // UpdateTech calls this on a filled panel, where the cards would otherwise appear twice.
  ClearProduction();
  playSound(S_menu_MENU_SWITCH_1);
  buildStrip();
  myUnit* unit = currentUnit();
  if (_state == cCancel && unit) makeCancelConstructionButton();
  if (_state != cMultiBuild && asFactory(unit)) drawQueue();
  // Selecting a foundation drops the button while an earlier tween may still end here, so it can
  // be null.
  if (buttonCancel) buttonCancel->setVisible(true);
}

void DownPanel::buildStrip() {
  myUnit* unit = currentUnit();
  if (!unit || _state == cMultiBuild) return;
  const auto tech = static_cast<int32_t>(InformPanel::GetResource(kLocalSide, InformPanel::PTech));
  shownTiles_ = PanelTileChoice::Shown(PanelTileChoice::TilesFor(_state, unit->toString(), tech,
                                                                 userTech, unit->m_upgradeProgress,
                                                                 myAdMob::RewardIsSupported()));
  for (const PanelTile& tile : shownTiles_) {
    // Pushed in the order of shownTiles_, so that card() finds a tile's card at the same index.
    cards_.push_back(makeCard(tile, unit));
    productionList_->addChild(cards_.back());
  }
}

std::shared_ptr<ProductionItem> DownPanel::makeCard(const PanelTile& tile, myUnit* owner) {
  const int32_t code = tile.code;
  switch (tile.kind) {
    case PanelTile::Kind::Unit:
      return std::make_shared<UnitItem>(owner, code, drawCurrentQueue);
    case PanelTile::Kind::Upgrade:
      return std::make_shared<UpgradeItem>(owner, code, 0, drawQueueAndSelectAgain);
    case PanelTile::Kind::Exchange:
      return std::make_shared<ExchangeItem>(owner, code, [this, code] { pressExchange(code); });
    case PanelTile::Kind::Building:
      // Building tiles leave the switch, as would a kind without a case, and get the card that
      // places a foundation.
      break;
  }
  return std::make_shared<ProductionItem>(owner, code, [this, code] { placeFoundation(code); });
}

ProductionItem* DownPanel::card(const PanelTile& tile) const {
  for (std::size_t i = 0; i < shownTiles_.size() && i < cards_.size(); ++i)
    if (shownTiles_[i] == tile) return cards_[i].get();
  return nullptr;
}

void DownPanel::Press(const PanelTile& tile) {
  // A tile that is not on the strip is ignored, as can happen while the opening tween runs and
  // there are no cards yet.
  if (ProductionItem* shown = card(tile)) shown->Press();
}

void DownPanel::drawQueue() {
  ProductionBuildings* building = asFactory(currentUnit());
  if (!building) return;
  // Emptied before the queue is looked at, so that a queue that has run out leaves no old icons
  // behind.
  group_->removeChildren(0, -1, true);
  const ProductionQueue::Items* items = ProductionQueue::GetArrayFor(building);
  if (!items || items->empty()) return;
  std::map<int32_t, std::shared_ptr<ProductionInformationIcon>> shown;
  for (const auto& item : *items) {
    // A code seen for the first time gives a null entry, filled through this reference. A queue of
    // A, B, A becomes two icons, A with a count of 2 and B with 1.
    std::shared_ptr<ProductionInformationIcon>& icon = shown[item->TypeCode];
    if (icon) {
      icon->AddItem();
    } else {
      icon = std::make_shared<ProductionInformationIcon>(iconKey(item->TypeCode), 1, &juggler_);
      group_->addChild(icon);
    }
    icon->Track(*item);
  }
  const auto& head = items->front();
  shown[head->TypeCode]->play(head->Step);
}

void DownPanel::placeFoundation(int32_t code) {
  myUnit* worker = currentUnit();
  if (!worker || !WARWorld::getInstance()) return;
  auto ghost = MemoryManager::CreateUnit(MemoryManager::cBuildingFoundation, 0, 0, kLocalSide,
                                         std::to_string(code));
  // Checked before the earlier foundation is given up, so a failed creation leaves that one
  // standing.
  if (!ghost) return;
  if (myUnit* previous = prevFoundetaion()) previous->setDead(true);
  prevFoundetaion_ = ghost.get();
  worker->AddObjectToScene(ghost, 0, 0);
}

void DownPanel::pressExchange(int32_t code) {
  switch (code) {
    // The code names what is gained; the other resource is paid.
    case InformPanel::PGold:
      exchange(InformPanel::PWood, InformPanel::PGold);
      break;
    case InformPanel::PWood:
      exchange(InformPanel::PGold, InformPanel::PWood);
      break;
    default:
      // The remaining codes are treated as reward tiles: PArmy earns gold, the rest wood.
      // RewardComplete pays it out later.
      IsGoldReward = code == InformPanel::PArmy;
      myAdMob::getInstance().ShowReward();
      break;
  }
}

void DownPanel::exchange(int32_t paidKind, int32_t gainedKind) {
  // Exactly 150 is enough: 150 wood for gold books +100 gold and -150 wood, while 149 brings only
  // the refusal sound.
  if (InformPanel::GetResource(kLocalSide, paidKind) < kExchangePaid) {
    playSound(S_menu_cancel);
    return;
  }
  // Gold is booked first, whichever way the exchange goes.
  const bool gainGold = gainedKind == InformPanel::PGold;
  InformPanel::Increase(gainGold ? kExchangeGained : -kExchangePaid, InformPanel::PGold,
                        kLocalSide);
  InformPanel::Increase(gainGold ? -kExchangePaid : kExchangeGained, InformPanel::PWood,
                        kLocalSide);
}

void DownPanel::Close() {
  playSound(S_menu_MENU_CLICK_1);
  if (WARWorld* world = WARWorld::getInstance()) world->DeselectAllObject();
  Forget();
}

// Emptied, so that showing the panels again after a dialog brings nothing stale back, and out
// of the group hold, so that the next single selection shows at once.
void DownPanel::Forget() {
  currentUnit_ = nullptr;
  _state = cRootMenu;
  ClearProduction();
  icon_->removeChildren(0, -1, true);
  recreateGroup(kSingleGroupWidth);
  if (buttonCancelBuild) buttonCancelBuild->removeFromParent(true);
  buttonCancelBuild.reset();
  hide();
}

void DownPanel::CancelProduction() {
  ProductionBuildings* building = asFactory(currentUnit());
  if (!building) return;
  ProductionQueue::RemoveFirstFor(building);
  Select(building);
}

void DownPanel::CancelConstruction() {
  myUnit* unit = currentUnit();
  // A building that became ready before the press is left alone; an unfinished one gets the order
  // DEAD and is not removed here.
  if (unit && unit->isBuilding() && !unit->m_ready()) unit->AddOrder(nullptr, Order::DEAD);
}

void DownPanel::Update() {
  ++UpdateIndex;
  // The hold outlasts its number by one: with a limit of 5 the sixth update after SelectUnits ends
  // it. The icons stay, but Select works again.
  if (_state == cMultiBuild && UpdateIndex > MultiHoldUpdates) _state = cRootMenu;
  HideWhenEmpty();
}

// With nothing selected, what a unit that has gone left on the panel is stale: it goes too.
void DownPanel::HideWhenEmpty() {
  WARWorld* world = WARWorld::getInstance();
  const bool nothingSelected = !world || world->CurObj.empty();
  if (!visible() || !nothingSelected) return;
  // An empty panel is just hidden, one whose unit is gone is emptied as well, and one with a
  // living unit stays.
  if (holdsNothing())
    hide();
  else if (!currentUnit())
    Forget();
}

bool DownPanel::holdsNothing() const {
  return productionList_->numChildren() == 0 && rootMenu_->numChildren() == 0 &&
         group_->numChildren() == 0 && icon_->numChildren() == 0;
}

void DownPanel::showIcon(const myUnit& unit) {
  icon_->removeChildren(0, -1, true);
  const auto key = MemoryManager::GetUnitIcon(unit.toString());
  if (key) icon_->addChild(std::make_shared<InformationIcon>(*key, unit.toString()));
}

void DownPanel::recreateGroup(double width) {
  if (group_) {
    group_->removeFromParent(true);
    // The pressed icon may sit in this group, hence the late release. group_ is filled again
    // below, and other methods use it without a null test.
    releaseLater(std::move(group_));
  }
  group_ = std::make_shared<platform::LayoutGroup>();
  group_->setName("group");
  group_->setPosition(80, 10);
  auto flow = std::make_shared<platform::FlowLayout>();
  flow->setGap(kGroupGap);
  group_->setLayout(flow);
  group_->setViewSize(width, kGroupHeight);
  addChild(group_);
}

void DownPanel::makeCloseButton() {
  if (buttonCancel) buttonCancel->removeFromParent(true);
  buttonCancel = makeButton(myTranslator::otheric_cansel, myTranslator::otheric_cansel1);
  buttonCancel->setName("close");
  // The button is placed in the panel's own units, so the stage width is divided by the scale:
  // 1000 at scale 0.5 is 2000 units. A scale of 0 counts as 1 to avoid dividing by zero.
  const double panelScale = scaleX() > 0 ? scaleX() : 1;
  buttonCancel->setPosition(myOptions::stageWidth / panelScale - 1.3 * buttonCancel->width(),
                            buttonCancel->height() / 3);
  buttonCancel->addEventListener(platform::Event::TRIGGERED, [this](platform::Event&) { Close(); });
  addChild(buttonCancel);
}

void DownPanel::makeCancelProductionButton() {
  // Added to the panel itself, so ClearProduction leaves it alone and Select and Forget have to
  // remove it.
  buttonCancelBuild = makeButton(myTranslator::otheric_nounit, myTranslator::otheric_nounit2);
  buttonCancelBuild->setName("cancelProduction");
  buttonCancelBuild->setPosition(25, 70);
  buttonCancelBuild->setScale(0.55);
  buttonCancelBuild->addEventListener(platform::Event::TRIGGERED,
                                      [this](platform::Event&) { CancelProduction(); });
  addChild(buttonCancelBuild);
}

void DownPanel::makeCancelConstructionButton() {
  auto button = makeButton(myTranslator::otheric_nobuilder, myTranslator::otheric_nobuilder2);
  button->setName("cancelConstruction");
  button->addEventListener(platform::Event::TRIGGERED,
                           [this](platform::Event&) { CancelConstruction(); });
  // As a child of rootMenu_ it goes with the next ClearProduction and needs no field of its own.
  rootMenu_->addChild(button);
}

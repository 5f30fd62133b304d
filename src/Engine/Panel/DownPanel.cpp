#include "Engine/Panel/DownPanel.h"

#include <algorithm>
#include <map>
#include <string>

#include "Engine/Order.h"
#include "Engine/Panel/DownPanelTileView.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/additional/ProductionInformationIcon.h"
#include "Engine/Panel/additional/ProductionQueue.h"
#include "Engine/Panel/additional/ProductionQueueItem.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Primitives/Defence.h"
#include "Primitives/ProductionBuildings.h"
#include "Primitives/Soldier.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/Transitions.h"

namespace {

constexpr int32_t kLocalSide = 1;
// The panel's unscaled size, which its background is stretched to: room for six tiles.
constexpr double kPanelWidth = 1024;
constexpr double kPanelHeight = 130;
constexpr double kIconScale = 0.6;
constexpr double kTileGap = 5;
constexpr double kGroupGap = 55;
constexpr double kFadeSeconds = 0.3;
constexpr double kGrowSeconds = 0.5;
// Frames between two payments of a unit and of a castle upgrade.
constexpr int32_t kUnitStepFrames = 15;
constexpr int32_t kUpgradeStepFrames = 60;
constexpr int32_t kExchangePaid = 150;
constexpr int32_t kExchangeGained = 100;
constexpr uint32_t kCountColour = 0xFFFFFF;
// The interface sounds: a tile press or a refusal, the close button, a rebuilt strip.
constexpr int32_t S_menu_cancel = 142;
constexpr int32_t S_menu_MENU_CLICK_1 = 143;
constexpr int32_t S_menu_MENU_SWITCH_1 = 144;

void playSound(int32_t id) {
  if (DownPanel::soundPlayer) DownPanel::soundPlayer(id);
}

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

std::shared_ptr<platform::DisplayObject> iconWithCount(int32_t code, std::size_t count) {
  auto holder = std::make_shared<platform::Sprite>();
  if (const auto key = MemoryManager::GetUnitIcon(code)) {
    auto picture = std::make_shared<platform::Image>(myAtlases::getTexture(*key));
    picture->setScale(kIconScale);
    holder->addChild(picture);
  }
  auto label =
      std::make_shared<platform::TextField>(40, 20, std::to_string(count), 14, kCountColour, true);
  label->setName("count");
  label->setPosition(0, 40);
  label->setTouchable(false);
  holder->addChild(label);
  return holder;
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
  icon_->setPosition(10, 5);
  addChild(icon_);
  productionList_ = std::make_shared<platform::Sprite>();
  productionList_->setName("productionList");
  productionList_->setPosition(kPanelWidth / 4, 7);
  addChild(productionList_);
  rootMenu_ = std::make_shared<platform::Sprite>();
  rootMenu_->setPosition(kPanelWidth / 4, 7);
  addChild(rootMenu_);
  recreateGroup();
  timer_ = std::make_unique<platform::Timer>(HideDelayMs, 1);
  timer_->addEventListener(platform::Event::TIMER_COMPLETE, [this](platform::Event&) { hide(); });
  if (stage())
    layOut();
  else
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { layOut(); });
}

DownPanel::~DownPanel() {
  timer_->stop();
  juggler_.removeTweens(imgBg.get());
  if (instance == this) instance = nullptr;
}

myUnit* DownPanel::living(const UnitHandle& handle) {
  myUnit* unit = handle.get();
  return unit && !unit->Dead() ? unit : nullptr;
}

void DownPanel::layOut() {
  if (laidOut_) return;
  laidOut_ = true;
  const double scale =
      std::min(myOptions::stageWidth / kPanelWidth, myOptions::stageHeight / kPanelHeight);
  setScale(scale);
  setPosition((myOptions::stageWidth - kPanelWidth * scale) / 2,
              myOptions::stageHeight - kPanelHeight * scale);
  setVisible(false);
}

void DownPanel::StartGame(platform::Juggler& juggler) {
  EndGame();
  WARWorld::AddPanel(std::make_shared<DownPanel>(juggler));
}

void DownPanel::EndGame() {
  if (instance) instance->removeFromParent(true);
}

void DownPanel::UpdateCurrent() {
  if (instance) instance->Update();
}

void DownPanel::UpdateTech() {
  if (instance && instance->visible()) instance->OnComplete();
}

void DownPanel::RewardComplete(int32_t result) {
  if (result != 0) return;
  InformPanel::Increase(RewardAmount, IsGoldReward ? InformPanel::PGold : InformPanel::PWood,
                        kLocalSide);
}

void DownPanel::Selected(myUnit* unit) {
  if (instance) instance->Select(unit);
}

void DownPanel::SelectedUnits(const std::vector<myUnit*>& units) {
  if (instance) instance->SelectUnits(units);
}

void DownPanel::Select(myUnit* unit) {
  if (!unit || _state == cMultiBuild) return;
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
  ClearProduction();
  if (buttonCancelBuild) buttonCancelBuild->removeFromParent(true);
  buttonCancelBuild.reset();
  if (buttonCancel) buttonCancel->removeFromParent(true);
  buttonCancel.reset();
  if (asFactory(unit)) makeCancelProductionButton();
  recreateGroup();
  showIcon(*unit);
  if (unit->toString() == MemoryManager::cBuildingFoundation)
    hide();
  else
    show();
}

void DownPanel::SelectUnits(const std::vector<myUnit*>& units) {
  _state = cMultiBuild;
  recreateGroup();
  groups_ = PanelTileChoice::GroupsOf(units);
  groupUnits_.clear();
  for (const PanelGroup& kind : groups_) {
    groupUnits_.emplace_back(kind.units.begin(), kind.units.end());
    addGroupIcon(groupUnits_.size() - 1, kind.code, kind.units.size());
  }
  UpdateIndex = 0;
}

void DownPanel::addGroupIcon(std::size_t index, int32_t code, std::size_t count) {
  auto button = std::make_shared<platform::Button>(platform::Texture());
  button->setName("group" + std::to_string(index));
  button->addChild(iconWithCount(code, count));
  button->setPosition(static_cast<double>(group_->numChildren()) * kGroupGap, 0);
  button->addEventListener(platform::Event::TRIGGERED,
                           [this, index](platform::Event&) { PressGroup(index); });
  group_->addChild(button);
}

void DownPanel::PressGroup(std::size_t index) {
  WARWorld* world = WARWorld::getInstance();
  if (!world || index >= groupUnits_.size()) return;
  std::vector<myUnit*> units;
  for (const UnitHandle& handle : groupUnits_[index])
    if (myUnit* unit = living(handle)) units.push_back(unit);
  if (units.empty()) return;
  if (units.size() == 1) {
    world->DeselectAllObject();
    world->SelectUnitsArray(units);
    Select(units.front());
    return;
  }
  world->SelectUnitsArray(units);
  for (myUnit* unit : units) {
    groups_.push_back({unit->toString(), {unit}});
    groupUnits_.push_back({unit});
    addGroupIcon(groupUnits_.size() - 1, unit->toString(), 1);
  }
}

void DownPanel::show() {
  setVisible(true);
  juggler_.removeTweens(imgBg.get());
  imgBg->setScale(kIconScale);
  imgBg->setAlpha(0);
  juggler_.tween(imgBg.get(), kFadeSeconds, {.properties = {{"alpha", 1}}});
  juggler_.tween(imgBg.get(), kGrowSeconds,
                 {.properties = {{"scaleX", 1}, {"scaleY", 1}},
                  .transition = platform::Transitions::EASE_OUT_BOUNCE,
                  .onComplete = [this] { OnComplete(); }});
  restartTimer();
  makeCloseButton();
  buttonCancel->setVisible(false);
}

void DownPanel::hide() {
  setVisible(false);
}

void DownPanel::restartTimer() {
  timer_->stop();
  timer_->reset();
  timer_->start();
}

void DownPanel::ClearProduction() {
  productionList_->removeChildren(0, -1, true);
  rootMenu_->removeChildren(0, -1, true);
  shownTiles_.clear();
}

void DownPanel::OnComplete() {
  ClearProduction();
  playSound(S_menu_MENU_SWITCH_1);
  buildStrip();
  myUnit* unit = currentUnit();
  if (_state == cCancel && unit) makeCancelConstructionButton();
  if (_state != cMultiBuild && asFactory(unit)) drawQueue();
  if (buttonCancel) buttonCancel->setVisible(true);
}

void DownPanel::buildStrip() {
  myUnit* unit = currentUnit();
  if (!unit || _state == cMultiBuild) return;
  const auto tech = static_cast<int32_t>(InformPanel::GetResource(kLocalSide, InformPanel::PTech));
  // This desktop build has no advertising service, so the market never offers videos.
  shownTiles_ = PanelTileChoice::Shown(PanelTileChoice::TilesFor(
      _state, unit->toString(), tech, userTech, unit->m_upgradeProgress, false));
  double x = 0;
  for (const PanelTile& tile : shownTiles_) {
    auto view = std::make_shared<DownPanelTileView>(tile);
    view->setPosition(x, 0);
    view->addEventListener(platform::Event::TRIGGERED,
                           [this, tile](platform::Event&) { Press(tile); });
    productionList_->addChild(view);
    x += DownPanelTileView::Width + kTileGap;
  }
}

void DownPanel::drawQueue() {
  ProductionBuildings* building = asFactory(currentUnit());
  if (!building) return;
  group_->removeChildren(0, -1, true);
  const ProductionQueue::Items* items = ProductionQueue::GetArrayFor(building);
  if (!items || items->empty()) return;
  std::map<int32_t, std::shared_ptr<ProductionInformationIcon>> shown;
  for (const auto& item : *items) {
    std::shared_ptr<ProductionInformationIcon>& icon = shown[item->TypeCode];
    if (icon) {
      icon->AddItem();
    } else {
      const auto key = MemoryManager::GetUnitIcon(item->TypeCode);
      icon = std::make_shared<ProductionInformationIcon>(key.value_or(""), 1, &juggler_);
      icon->setPosition(static_cast<double>(group_->numChildren()) * kGroupGap, 0);
      group_->addChild(icon);
    }
    item->sprite = icon;
  }
  const auto& head = items->front();
  if (auto icon = head->sprite.lock()) icon->play(head->Step);
}

void DownPanel::Press(const PanelTile& tile) {
  switch (tile.kind) {
    case PanelTile::Kind::Building:
      placeFoundation(tile.code);
      playSound(S_menu_cancel);
      break;
    case PanelTile::Kind::Unit:
      playSound(S_menu_cancel);
      queue(tile.code, kUnitStepFrames, drawCurrentQueue);
      break;
    case PanelTile::Kind::Upgrade:
      upgrade(tile.code);
      break;
    case PanelTile::Kind::Exchange:
      pressExchange(tile.code);
      playSound(S_menu_cancel);
      break;
  }
}

void DownPanel::queue(int32_t code, int32_t stepFrames, void (*callback)()) {
  ProductionBuildings* building = asFactory(currentUnit());
  if (!building) return;
  ProductionQueue::Add(building, code, stepFrames, callback);
  callback();
}

void DownPanel::upgrade(int32_t code) {
  ProductionBuildings* castle = asFactory(currentUnit());
  if (!castle) return;
  const auto tech = static_cast<int32_t>(InformPanel::GetResource(kLocalSide, InformPanel::PTech));
  ProductionQueue::Add(castle, code, kUpgradeStepFrames, drawQueueAndSelectAgain);
  castle->StartPanelMessage(0, code, tech);
  drawQueueAndSelectAgain();
}

void DownPanel::placeFoundation(int32_t code) {
  myUnit* worker = currentUnit();
  if (!worker || !WARWorld::getInstance()) return;
  auto ghost = MemoryManager::CreateUnit(MemoryManager::cBuildingFoundation, 0, 0, kLocalSide,
                                         std::to_string(code));
  if (!ghost) return;
  if (myUnit* previous = prevFoundetaion()) previous->setDead(true);
  prevFoundetaion_ = ghost.get();
  worker->AddObjectToScene(ghost, 0, 0);
}

void DownPanel::pressExchange(int32_t code) {
  switch (code) {
    case InformPanel::PGold:
      exchange(InformPanel::PWood, InformPanel::PGold);
      break;
    case InformPanel::PWood:
      exchange(InformPanel::PGold, InformPanel::PWood);
      break;
    default:
      IsGoldReward = code == InformPanel::PArmy;
      break;
  }
}

void DownPanel::exchange(int32_t paidKind, int32_t gainedKind) {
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
  currentUnit_ = nullptr;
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
  if (unit && unit->isBuilding() && !unit->m_ready()) unit->AddOrder(nullptr, Order::DEAD);
}

void DownPanel::Update() {
  ++UpdateIndex;
  if (_state == cMultiBuild && UpdateIndex > MultiHoldUpdates) _state = cRootMenu;
  WARWorld* world = WARWorld::getInstance();
  const bool nothingSelected = !world || world->CurObj.empty();
  if (visible() && nothingSelected && holdsNothing()) hide();
}

bool DownPanel::holdsNothing() const {
  return productionList_->numChildren() == 0 && rootMenu_->numChildren() == 0 &&
         group_->numChildren() == 0 && icon_->numChildren() == 0;
}

void DownPanel::showIcon(const myUnit& unit) {
  icon_->removeChildren(0, -1, true);
  const auto key = MemoryManager::GetUnitIcon(unit.toString());
  if (!key) return;
  auto picture = std::make_shared<platform::Image>(myAtlases::getTexture(*key));
  picture->setScale(kIconScale);
  icon_->addChild(picture);
}

void DownPanel::recreateGroup() {
  if (group_) group_->removeFromParent(true);
  group_ = std::make_shared<platform::Sprite>();
  group_->setName("group");
  group_->setPosition(80, 10);
  addChild(group_);
}

void DownPanel::makeCloseButton() {
  if (buttonCancel) buttonCancel->removeFromParent(true);
  buttonCancel = makeButton(myTranslator::otheric_cansel, myTranslator::otheric_cansel1);
  buttonCancel->setName("close");
  const double panelScale = scaleX() > 0 ? scaleX() : 1;
  buttonCancel->setPosition(myOptions::stageWidth / panelScale - 1.3 * buttonCancel->width(),
                            buttonCancel->height() / 3);
  buttonCancel->addEventListener(platform::Event::TRIGGERED, [this](platform::Event&) { Close(); });
  addChild(buttonCancel);
}

void DownPanel::makeCancelProductionButton() {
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
  rootMenu_->addChild(button);
}

#include "Engine/Panel/InformPanel.h"

#include <cmath>
#include <pugixml.hpp>
#include <string_view>

#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/Numbers.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/PointsControll.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/Panel/UnitsButton.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/GamePause.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/BlurFilter.h"
#include "platform/DeferredQueue.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/XmlText.h"

namespace {

// Trees, oil patches and neutral objects keep no technology.
bool keepsTechnology(int32_t side) {
  return side != -1 && side != 10;
}

constexpr double kFirstCounterX = 120;
constexpr double kCounterGap = 5;
constexpr double kSwapSeconds = 0.3;
constexpr double kBlur = 0.5;
// The selection buttons stand under the options and minimap buttons.
constexpr int kFirstUnitsRow = 2;
constexpr int32_t kBuildingMask = 0x100000;
// The order in which the counters step.
constexpr int32_t kStepOrder[] = {InformPanel::PWood, InformPanel::PGold, InformPanel::PPoints,
                                  InformPanel::PArmy, InformPanel::POil};

void add(int32_t& field, double amount) {
  field = saturatingInt(field + amount);
}

void changeTech(Resources& record, double amount) {
  const int32_t bits = saturatingInt(std::fabs(amount));
  if (amount > 0) {
    record.Tech |= bits;
  } else if ((record.Tech & bits) == bits) {
    record.Tech &= ~bits;
  }
}

}  // namespace

std::shared_ptr<InformPanel> InformPanel::instance;

InformPanel& InformPanel::getOrCreate() {
  if (!instance) {
    instance = std::make_shared<InformPanel>();
    instance->setName("InformPanel");
    instance->addEventListener(
        platform::Event::ADDED_TO_STAGE,
        [panel = instance.get()](platform::Event&) { panel->onAddedToStage(); }, instance.get());
    WARWorld::AddPanel(instance);
    instance->keepUnderDialogs();
  }
  return *instance;
}

namespace {

void putUnderDialogs(platform::DisplayObject* panel) {
  platform::DisplayObjectContainer* onStage = panel ? panel->parent() : nullptr;
  if (!onStage) return;
  for (int i = 0; i < onStage->numChildren(); ++i) {
    if (dynamic_cast<SimpleRedWindow*>(onStage->getChildAt(i))) {
      onStage->setChildIndex(panel, i);
      return;
    }
  }
}

}  // namespace

// A bar that arrives while a dialog is open stays under it with its command panel, blurred like
// the other panels.
void InformPanel::keepUnderDialogs() {
  if (!SimpleRedWindow::WindowExists()) return;
  Hide();
  putUnderDialogs(this);
  putUnderDialogs(downPanel.get());
}

void InformPanel::Increase(double amount, int32_t kind, int32_t side) {
  if (std::isnan(amount)) {
    platform::Log::warning("Ledger change of kind " + std::to_string(kind) + " for side " +
                           std::to_string(side) + " is not a number; ignored");
    return;
  }
  getOrCreate().change(amount, kind, side);
}

void InformPanel::change(double amount, int32_t kind, int32_t side) {
  if (side == localSide) {
    changeCounter(saturatingInt(amount), kind);
    // The army in use has no counter; its record exists from the first change, even of 0.
    if (kind == PUnits) records.try_emplace(localSide);
    if (built_) showCounter(saturatingInt(amount), kind);
  }
  if (amount != 0) changeRecord(amount, kind, side);
}

void InformPanel::changeCounter(int32_t amount, int32_t kind) {
  switch (kind) {
    case PWood:
      wood.Increment(amount);
      break;
    case PGold:
      gold.Increment(amount);
      break;
    case PPoints:
      points.Increment(amount);
      break;
    case PArmy:
      army.Increment(amount);
      break;
    case POil:
      oil.Increment(amount);
      break;
    default:
      break;
  }
}

void InformPanel::changeRecord(double amount, int32_t kind, int32_t side) {
  Resources& record = records[side];
  switch (kind) {
    case POil:
      add(record.Oil, amount);
      break;
    case PArmy:
      add(record.Army, amount);
      break;
    case PWood:
      add(record.Wood, amount);
      break;
    case PGold:
      add(record.Gold, amount);
      break;
    case PUnits:
      add(record.Units, amount);
      break;
    case PTech:
      if (keepsTechnology(side)) changeTech(record, amount);
      DownPanel::UpdateTech();
      break;
    default:
      break;
  }
}

double InformPanel::GetResource(int32_t side, int32_t kind, double needed) {
  if (side == localSide) {
    if (!instance) return 0;
    const double amount = instance->readLocal(kind);
    if (amount < needed && ResourceNeeded) ResourceNeeded(localSide, kind);
    return amount;
  }
  return instance ? instance->readOther(kind, side) : 100;
}

double InformPanel::readLocal(int32_t kind) const {
  const Resources* record = findRecord(localSide);
  switch (kind) {
    case PWood:
      return wood.GetValue();
    case PGold:
      return gold.GetValue();
    case POil:
      return oil.GetValue();
    case PPoints:
      return points.GetValue();
    case PUnits:
      return record ? record->Units : 0;
    case PArmy:
      return record ? record->Army : 0;
    case PTech:
      return record ? record->Tech : 0;
    default:
      return 0;
  }
}

double InformPanel::readOther(int32_t kind, int32_t side) const {
  const Resources* record = findRecord(side);
  if (!record) return 100;
  switch (kind) {
    case PGold:
      return record->Gold;
    case PWood:
      return record->Wood;
    case PArmy:
      return record->Army;
    case POil:
      return record->Oil;
    case PUnits:
      return record->Units;
    case PTech:
      return record->Tech;
    default:
      return 100;
  }
}

const Resources* InformPanel::findRecord(int32_t side) const {
  const auto found = records.find(side);
  return found == records.end() ? nullptr : &found->second;
}

bool InformPanel::CanCreateUnits(int32_t side) {
  const Resources* record = instance ? instance->findRecord(side) : nullptr;
  if (!record) return true;
  const bool room = int64_t{record->Army} - record->Units > 0;
  if (!room && side == localSide && instance->EventTime > sortAfter && ResourceNeeded)
    ResourceNeeded(localSide, PArmy);
  return room;
}

std::string InformPanel::GetStateXML() {
  if (!instance) return "<p/>";
  std::string text = "<p Gold='" + instance->gold.GetXML() + "' Wood='" + instance->wood.GetXML() +
                     "' Points='" + instance->points.GetXML() + "' Oil='" + instance->oil.GetXML() +
                     "'";
  if (!RadarWindow::miniMapPath.empty()) {
    text += " miniMap = '" + platform::XmlText::escapeAttribute(RadarWindow::miniMapPath) + "'";
  }
  return text + "/>";
}

void InformPanel::SetStateXML(const pugi::xml_node& element) {
  InformPanel& panel = getOrCreate();
  panel.records.try_emplace(localSide);
  const std::pair<const char*, CryptInt*> counters[] = {
      {"Gold", &panel.gold}, {"Points", &panel.points}, {"Wood", &panel.wood}, {"Oil", &panel.oil}};
  for (const auto& [name, counter] : counters) {
    if (const pugi::xml_attribute value = element.attribute(name)) counter->SetXML(value.value());
  }
  if (const pugi::xml_attribute path = element.attribute("miniMap"))
    RadarWindow::SetMiniMapPath(path.value());
  // Refreshes the top bar's counters from the restored amounts.
  Increase(0, PGold, localSide);
  Increase(0, PWood, localSide);
  Increase(0, POil, localSide);
}

void InformPanel::Select(myUnit* unit) {
  if (instance && instance->downPanel) instance->downPanel->Select(unit);
}

void InformPanel::SelectUnits(const std::vector<myUnit*>& units) {
  if (instance && instance->downPanel) instance->downPanel->SelectUnits(units);
}

void InformPanel::Hide() {
  if (!instance) return;
  instance->hidden = true;
  instance->setFilter(std::make_shared<platform::BlurFilter>(kBlur, kBlur));
  if (instance->downPanel) instance->downPanel->setVisible(false);
}

// The command panel comes back; one with nothing to show goes at once rather than flash.
void InformPanel::Show() {
  if (!instance) return;
  instance->hidden = false;
  instance->setFilter(nullptr);
  if (!instance->downPanel) return;
  instance->downPanel->setVisible(true);
  instance->downPanel->HideWhenEmpty();
}

void InformPanel::EndGame() {
  RadarWindow::ClearWarnings();
  if (!instance) return;
  // The game may end inside one of the top bar's own handlers, or the command panel's.
  std::shared_ptr<InformPanel> panel = std::move(instance);
  if (panel->downPanel) panel->downPanel->removeFromParent(true);
  panel->removeFromParent();
  platform::DeferredQueue::post([panel] {});
}

void InformPanel::UpdateUserName(bool fromReplay) {
  if (enemyUserName.empty()) return;
  std::string& text = enemyUserName;
  constexpr std::string_view versus = " vs ";
  for (std::size_t at = text.find(versus); !fromReplay && at != std::string::npos && at > 0;
       at = text.find(versus)) {
    // Not replace(): g++ warns of overlapping copies (-Wrestrict) in it.
    text[at] = '|';
    text.erase(at + 1, versus.size() - 1);
  }
  userNames.clear();
  for (std::size_t from = 0;;) {
    const std::size_t bar = text.find('|', from);
    userNames.push_back(text.substr(from, bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  if (text.size() > MaxUserNameText) text.resize(MaxUserNameText);
}

std::string InformPanel::getUserName(int32_t side) {
  const int64_t at = static_cast<int64_t>(side) - 2;
  if (at < 0 || at >= static_cast<int64_t>(userNames.size())) return "non";
  return userNames[static_cast<std::size_t>(at)];
}

void InformPanel::onAddedToStage() {
  if (built_) return;
  built_ = true;
  makeCommandPanel();
  if (WARWorld::GameType() != myGameType::GAME_MENUAI) buildButtons();
}

// The panel's animations run on the world's clock, so a test steps them with the world.
void InformPanel::makeCommandPanel() {
  WARWorld* world = WARWorld::getInstance();
  downPanel = std::make_shared<DownPanel>(world ? world->juggler() : platform::Juggler::main());
  WARWorld::AddPanel(downPanel);
}

std::shared_ptr<platform::Button> InformPanel::addButton(const char* up, const char* down, double x,
                                                         double y) {
  auto button = std::make_shared<platform::Button>(myAtlases::getTexture(up), "",
                                                   myAtlases::getTexture(down));
  button->setScale(Global::Scale);
  button->setPosition(x, y);
  addChild(button);
  return button;
}

void InformPanel::buildButtons() {
  const double stageWidth = stage()->stageWidth();
  optionsButton = addButton(myTranslator::otheric_settings5, myTranslator::otheric_settings6, 0, 0);
  const double row = optionsButton->height();
  optionsButton->setX(stageWidth - optionsButton->width());
  optionsButton->addEventListener(platform::Event::TRIGGERED, [](platform::Event&) {
    Game* game = Game::getInstance();
    if (game && !SimpleRedWindow::WindowExists()) game->GamePause(std::make_shared<GamePause>());
  });
  minimapButton = addButton(myTranslator::otheric_minimap, myTranslator::otheric_minimap2,
                            optionsButton->x(), row);
  minimapButton->addEventListener(platform::Event::TRIGGERED,
                                  [this](platform::Event&) { onMinimapButton(); });
  const auto zoom = [](int32_t direction) {
    return [direction](platform::Event&) {
      if (WARWorld* world = WARWorld::getInstance()) world->Zoom(direction);
    };
  };
  zoomInButton = addButton(myTranslator::otheric_zoomplus, myTranslator::otheric_zoomplus2, 0, row);
  zoomInButton->addEventListener(platform::Event::TRIGGERED, zoom(1));
  zoomOutButton =
      addButton(myTranslator::otheric_zoomminus, myTranslator::otheric_zoomminus2, 0, 2 * row);
  zoomOutButton->addEventListener(platform::Event::TRIGGERED, zoom(-1));
  addUnitsButtons(optionsButton->x(), row);
}

// The first press makes the minimap; then it cycles through full size, half size and hidden.
void InformPanel::onMinimapButton() {
  if (!radar) {
    WARWorld* world = WARWorld::getInstance();
    radar = std::make_shared<RadarWindow>(world ? world->juggler() : platform::Juggler::main());
    radar->setScale(Global::Scale);
    addChild(radar);
    radar->setX(stage()->stageWidth() - minimapButton->width() - radar->width());
    redrawRadar();
    return;
  }
  if (!radar->visible()) {
    radar->ShowRadar();
  } else if (radar->scaleX() == Global::Scale) {
    radar->setScale(Global::Scale / 2);
  } else {
    radar->setScale(Global::Scale);
    radar->HideRadar();
  }
}

void InformPanel::redrawRadar() {
  if (WARWorld* world = WARWorld::getInstance()) radar->Update(world->GetUnitsRadar());
}

void InformPanel::addUnitsButtons(double x, double row) {
  for (int32_t type : {UnitsButton::AllUnits, UnitsButton::Buildings, UnitsButton::IdleWorkers}) {
    auto button = std::make_shared<UnitsButton>(type);
    button->setScale(Global::Scale);
    button->setPosition(x, (kFirstUnitsRow + unitsButtons.size()) * row);
    button->addEventListener(UnitsButton::CHANGE, [this, pressed = button.get()](platform::Event&) {
      onUnitsButton(*pressed);
    });
    addChild(button);
    unitsButtons.push_back(std::move(button));
  }
}

// A second press soon after the first, while the command panel shows, closes the selection;
// otherwise the group is selected and the command panel shown.
void InformPanel::onUnitsButton(UnitsButton& pressed) {
  for (const auto& button : unitsButtons)
    if (button.get() != &pressed) button->setSelected(false);
  const bool panelShown = downPanel && downPanel->visible();
  // The all-units button, pressed while the panel is away, counts from the bar's first frame.
  const bool fromStart = pressed.type() == UnitsButton::AllUnits && !panelShown;
  const int32_t previous = fromStart ? 0 : pressed.EventTime;
  const bool again = EventTime - previous < MinimalEventTime4Buttons && (panelShown || fromStart);
  pressed.EventTime = EventTime;
  WARWorld* world = WARWorld::getInstance();
  if (!world) return;
  if (again) {
    world->DeselectAllObject();
    if (downPanel) {
      downPanel->ClearProduction();
      downPanel->hide();
    }
    return;
  }
  pressed.setSelected(true);
  selectGroup(*world, pressed.type());
  if (downPanel && !downPanel->visible()) downPanel->show();
}

void InformPanel::selectGroup(WARWorld& world, int32_t type) {
  switch (type) {
    case UnitsButton::Buildings: {
      const std::vector<myUnit*> buildings = world.SelectByMask(kBuildingMask);
      if (downPanel) downPanel->SelectUnits(buildings);
      break;
    }
    case UnitsButton::IdleWorkers:
      world.SelectUnitsPeasantArray(std::nullopt);
      break;
    default:
      world.SelectUnitsArray(std::nullopt);
      break;
  }
}

// The counter of the kind takes its new target; a gold change also reaches the tutorial.
void InformPanel::showCounter(int32_t amount, int32_t kind) {
  switch (kind) {
    case POil:
      counterOf(POil).SetValue(oil.GetValue());
      break;
    case PArmy:
      counterOf(PArmy).SetValue(army.GetValue());
      break;
    case PWood:
      counterOf(PWood).SetValue(wood.GetValue());
      break;
    case PGold:
      counterOf(PGold).SetValue(gold.GetValue());
      if (Game* game = Game::getInstance()) game->IncreaseGold(GetResource(localSide, PGold));
      break;
    case PPoints:
      counterOf(PPoints).SetValue(points.GetValue());
      break;
    case PUnits:
      counterOf(PArmy).SetValue2(
          saturatingInt(static_cast<double>(records[localSide].Units) + amount));
      break;
    default:
      break;
  }
}

PointsControll& InformPanel::counterOf(int32_t kind) {
  std::shared_ptr<PointsControll>& slot = counters_[kind];
  if (slot) return *slot;
  slot = std::make_shared<PointsControll>(kind);
  // The army counter reads limit/used.
  slot->SetValue(kind == PArmy ? army.GetValue() : saturatingInt(readLocal(kind)));
  if (kind == PArmy) slot->SetValue2(saturatingInt(readLocal(PUnits)));
  slot->onComplete = [] {};
  slot->setScale(Global::Scale);
  nextCounterX_ =
      counters_.size() == 1 ? kFirstCounterX : nextCounterX_ + (DX + kCounterGap) * Global::Scale;
  slot->setPosition(nextCounterX_, 0);
  addChild(slot);
  sortPending_ = true;
  return *slot;
}

PointsControll* InformPanel::counter(int32_t kind) const {
  const auto found = counters_.find(kind);
  return found == counters_.end() ? nullptr : found->second.get();
}

void InformPanel::Update() {
  if (instance) instance->step();
}

void InformPanel::step() {
  ++EventTime;
  for (int32_t kind : kStepOrder)
    if (PointsControll* shown = counter(kind)) shown->Update();
  sortCounters();
  if (downPanel) downPanel->Update();
  PanelSounds::Update();
  if (radar && radar->visible() && everyNTicks(EventTime, myOptions::radarLatency)) redrawRadar();
}

// One swap of neighbouring counters out of kind order per period, so they drift into order.
void InformPanel::sortCounters() {
  if (EventTime <= sortAfter || EventTime % sortPeriod != 0 || !sortPending_ || swapping_) return;
  sortPending_ = false;
  for (int i = 0; i + 1 < numChildren(); ++i) {
    auto* first = dynamic_cast<PointsControll*>(getChildAt(i));
    auto* second = dynamic_cast<PointsControll*>(getChildAt(i + 1));
    if (!first || !second || first->type() <= second->type() || first->x() >= second->x()) continue;
    platform::Juggler& juggler = platform::Juggler::main();
    const double firstX = first->x();
    swapping_ = true;
    juggler.tween(
        first, kSwapSeconds,
        {.properties = {{"x", second->x()}, {"y", 0}}, .onComplete = [this, life = watch()] {
           if (!life.expired()) swapping_ = false;
         }});
    juggler.tween(second, kSwapSeconds, {.properties = {{"x", firstX}, {"y", 0}}});
    swapChildren(first, second);
    sortPending_ = true;
    return;
  }
}

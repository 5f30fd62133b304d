/*
 * Runs the top bar as one shared instance, made lazily and fed by a ledger. Static calls find the
 * ledger through `shown()`, and the ledger reports back through a single view, which creates the
 * bar and passes new amounts to its counters. The command panel and the buttons wait until the bar
 * reaches the stage, and the counters wait for a change after that. From then on `Update` drives
 * it all by one frame count, `EventTime`, which also times repeated button presses, sorting and
 * minimap redraws. `EndGame` lets the instance go, and the next change starts afresh.
 */
#include "Engine/Panel/InformPanel.h"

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
#include "platform/Stage.h"

namespace {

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

}  // namespace

std::shared_ptr<InformPanel> InformPanel::instance;

InformPanel& InformPanel::getOrCreate() {
  if (!instance) {
    // Assigned before anything else runs, so a call that comes back in here during the setup finds
    // this bar instead of making a second one.
    instance = std::make_shared<InformPanel>();
    instance->setName("InformPanel");
    Watch(instance->ownLedger_);
    // The listener must be in place before AddPanel, since reaching the stage is what builds the
    // command panel and the buttons.
    instance->addEventListener(
        platform::Event::ADDED_TO_STAGE,
        [panel = instance.get()](platform::Event&) { panel->onAddedToStage(); }, instance.get());
    WARWorld::AddPanel(instance);
    instance->keepUnderDialogs();
  }
  return *instance;
}

namespace {

// Gives the panel the index of the lowest dialog, which moves up by one: with the dialog at 3 and
// the panel at 5, they end at 4 and 3. It counts on the panel starting above the dialog, as a
// panel just added on top does. A null panel or one without a parent is left alone.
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

// Shows the changes of the ledger it watches, making the bar with the first of them.
class InformPanel::LedgerView : public Ledger::View {
 public:
  // The bar is made before the side is looked at, so a change of any side brings it into being.
  // Amounts that arrive before the bar is built need no keeping, because a counter reads the
  // ledger when it is made.
  void changed(double amount, int32_t kind, int32_t side) override {
    InformPanel& bar = getOrCreate();
    if (side == localSide && bar.built_) bar.showCounter(kind);
    if (kind == PTech && amount != 0) DownPanel::UpdateTech();
  }
  void needed(int32_t kind) override {
    if (ResourceNeeded) ResourceNeeded(localSide, kind);
  }
  // Only once the bar has run a while: a game starts with its army full.
  void armyFull() override {
    if (instance && instance->EventTime > sortAfter && ResourceNeeded)
      ResourceNeeded(localSide, PArmy);
  }
  std::string picture() const override { return RadarWindow::miniMapPath; }
  void restorePicture(const char* path) override { RadarWindow::SetMiniMapPath(path); }
  void closed() override { EndGame(); }
};

// The view has no state of its own and lives until the program ends, so a ledger may hold the
// pointer longer than any one bar exists.
InformPanel::LedgerView& InformPanel::ledgerView() {
  static LedgerView view;
  return view;
}

void InformPanel::Watch(Ledger& ledger) {
  ledger.setView(&ledgerView());
}

// Each lookup sets the view again, so a world's ledger reports here even if nobody called `Watch`
// for it. The result is null only with neither a world nor a bar, and the callers below each
// handle that case.
Ledger* InformPanel::shown() {
  if (WARWorld* world = WARWorld::getInstance()) {
    Watch(world->ledger());
    return &world->ledger();
  }
  return instance ? &instance->ownLedger_ : nullptr;
}

void InformPanel::Increase(double amount, int32_t kind, int32_t side) {
  // With no ledger at all the bar is made first, so the amount lands in its own ledger rather than
  // being lost.
  Ledger* ledger = shown();
  (ledger ? *ledger : getOrCreate().ownLedger_).Increase(amount, kind, side);
}

double InformPanel::GetResource(int32_t side, int32_t kind, double needed) {
  if (Ledger* ledger = shown()) return ledger->GetResource(side, kind, needed);
  // Without a ledger the local side has nothing and any other side has 100 of whatever is asked;
  // `needed` plays no part then.
  return side == localSide ? 0 : 100;
}

bool InformPanel::CanCreateUnits(int32_t side) {
  Ledger* ledger = shown();
  return !ledger || ledger->CanCreateUnits(side);
}

std::string InformPanel::GetStateXML() {
  Ledger* ledger = shown();
  // An empty element keeps the save well formed when there is no ledger to write.
  return ledger ? ledger->GetStateXML() : "<p/>";
}

void InformPanel::SetStateXML(const pugi::xml_node& element) {
  Ledger* ledger = shown();
  (ledger ? *ledger : getOrCreate().ownLedger_).SetStateXML(element);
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
  // The command panel is only made invisible, not taken off the stage, so `Show` can bring the
  // same one back.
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
  // The move has already emptied `instance`, so static calls made while the panels come down find
  // no bar.
  if (panel->downPanel) panel->downPanel->removeFromParent(true);
  panel->removeFromParent();
  // The lambda does nothing; its captured reference keeps the bar alive after this method returns,
  // so a handler of the bar that led here does not lose its object.
  platform::DeferredQueue::post([panel] {});
}

void InformPanel::UpdateUserName(bool fromReplay) {
  // Leaving here also keeps the names of the last call, as the list is cleared further down.
  if (enemyUserName.empty()) return;
  std::string& text = enemyUserName;
  constexpr std::string_view versus = " vs ";
  // Edits `enemyUserName` in place: in "Ann vs Bob" the match is at 3, that blank becomes the bar
  // and the next three characters go, which leaves "Ann|Bob".
  for (std::size_t at = text.find(versus); !fromReplay && at != std::string::npos && at > 0;
       at = text.find(versus)) {
    // Not replace(): g++ warns of overlapping copies (-Wrestrict) in it.
    text[at] = '|';
    text.erase(at + 1, versus.size() - 1);
  }
  userNames.clear();
  for (std::size_t from = 0;;) {
    // For the last name `bar` is npos, and the huge count makes substr take the rest of the text.
    // Empty pieces are kept, so "Ann|" gives "Ann" and an empty name, and later names hold their
    // places.
    const std::size_t bar = text.find('|', from);
    userNames.push_back(text.substr(from, bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  // The cut comes after the split, so it shortens the text but not the names already taken from
  // it.
  if (text.size() > MaxUserNameText) text.resize(MaxUserNameText);
}

std::string InformPanel::getUserName(int32_t side) {
  // Side 2 is the first name, index 0. The wider type keeps the subtraction from overflowing for
  // the lowest side values.
  const int64_t at = static_cast<int64_t>(side) - 2;
  if (at < 0 || at >= static_cast<int64_t>(userNames.size())) return "non";
  return userNames[static_cast<std::size_t>(at)];
}

void InformPanel::onAddedToStage() {
  // Being added to the stage again must not build a second set of panels and buttons.
  if (built_) return;
  built_ = true;
  makeCommandPanel();
  // In this game type the button pointers stay null, while the command panel exists all the same.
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
  // The options button's height is the step of the whole layout: minimap and zoom-in stand one
  // step down, zoom-out two, and the selection buttons follow from the second step.
  const double row = optionsButton->height();
  // The button starts at 0 because its width is known only once it exists.
  optionsButton->setX(stageWidth - optionsButton->width());
  optionsButton->addEventListener(platform::Event::TRIGGERED, [](platform::Event&) {
    Game* game = Game::getInstance();
    // An open dialog blocks the press, so no pause window is stacked on another.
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
    // Placed after scaling, because the minimap's width decides how far left of the button column
    // it starts.
    radar->setX(stage()->stageWidth() - minimapButton->width() - radar->width());
    redrawRadar();
    return;
  }
  if (!radar->visible()) {
    radar->ShowRadar();
  } else if (radar->scaleX() == Global::Scale) {
    radar->setScale(Global::Scale / 2);
  } else {
    // The full scale is restored before hiding, so the press that shows the minimap again starts
    // the cycle from full size.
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
    // The count of buttons already stored picks the row, so the three land on rows 2, 3 and 4; the
    // push has to stay after this.
    button->setPosition(x, (kFirstUnitsRow + unitsButtons.size()) * row);
    // The handler takes a raw pointer, since a shared one would make the button own itself through
    // its listener.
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
  // With the panel showing, presses at frames 100 and 150 are 50 apart and close the selection,
  // while 100 and 160 are not under 60 and select again. With the panel away, an all-units press
  // at frame 40 measures 40 - 0 and closes as well.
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
void InformPanel::showCounter(int32_t kind) {
  // The view calls this only after the bar was made, so `shown()` has at least the bar's own
  // ledger and is not null.
  const Ledger& ledger = *shown();
  switch (kind) {
    case POil:
    case PArmy:
    case PWood:
    case PPoints:
      counterOf(kind).SetValue(ledger.localAmount(kind));
      break;
    case PGold:
      counterOf(PGold).SetValue(ledger.localAmount(PGold));
      if (Game* game = Game::getInstance()) game->IncreaseGold(GetResource(localSide, PGold));
      break;
    case PUnits:
      // Used units have no counter of their own; they are the second number of the army counter,
      // which this makes if needed.
      counterOf(PArmy).SetValue2(saturatingInt(ledger.read(localSide, PUnits)));
      break;
    default:
      break;
  }
}

PointsControll& InformPanel::counterOf(int32_t kind) {
  // The lookup inserts an empty slot at once, so the size read below already counts the new
  // counter. Size 1 means the first, at x 120; at scale 1 the next stands at 120 + 135 + 5 = 260.
  // Counters therefore line up in the order their kinds first changed.
  std::shared_ptr<PointsControll>& slot = counters_[kind];
  if (slot) return *slot;
  slot = std::make_shared<PointsControll>(kind);
  const Ledger& ledger = *shown();
  // The army counter reads limit/used.
  slot->SetValue(kind == PArmy ? ledger.localAmount(PArmy)
                               : saturatingInt(ledger.read(localSide, kind)));
  if (kind == PArmy) slot->SetValue2(saturatingInt(ledger.read(localSide, PUnits)));
  slot->onComplete = [] {};
  slot->setScale(Global::Scale);
  nextCounterX_ =
      counters_.size() == 1 ? kFirstCounterX : nextCounterX_ + (DX + kCounterGap) * Global::Scale;
  slot->setPosition(nextCounterX_, 0);
  addChild(slot);
  // The new counter may stand out of kind order, so the sorter has to look again.
  sortPending_ = true;
  return *slot;
}

PointsControll* InformPanel::counter(int32_t kind) const {
  // Uses find rather than the index operator, which would leave an empty slot behind and upset the
  // size that `counterOf` places by.
  const auto found = counters_.find(kind);
  return found == counters_.end() ? nullptr : found->second.get();
}

void InformPanel::Update() {
  if (instance) instance->step();
}

void InformPanel::step() {
  // Counted first, so everything stepped below sees the new frame number.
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
  // The first pass can run at frame 210, the first multiple of 30 past 200. A swap still moving
  // holds back the next, because the comparison reads positions that would be halfway.
  if (EventTime <= sortAfter || EventTime % sortPeriod != 0 || !sortPending_ || swapping_) return;
  // Cleared before the scan and set again only by a swap, so a pass that finds nothing to swap
  // ends the work until another counter is made.
  sortPending_ = false;
  for (int i = 0; i + 1 < numChildren(); ++i) {
    auto* first = dynamic_cast<PointsControll*>(getChildAt(i));
    auto* second = dynamic_cast<PointsControll*>(getChildAt(i + 1));
    // Neighbours are children of the bar, so a button between two counters breaks the pair, and a
    // pair is left alone unless the higher kind stands to the left.
    if (!first || !second || first->type() <= second->type() || first->x() >= second->x()) continue;
    platform::Juggler& juggler = platform::Juggler::main();
    const double firstX = first->x();
    swapping_ = true;
    // The tween runs on the main juggler and may finish after the bar is gone, so the callback
    // checks the bar's life before writing to it.
    juggler.tween(
        first, kSwapSeconds,
        {.properties = {{"x", second->x()}, {"y", 0}}, .onComplete = [this, life = watch()] {
           if (!life.expired()) swapping_ = false;
         }});
    juggler.tween(second, kSwapSeconds, {.properties = {{"x", firstX}, {"y", 0}}});
    // The child order changes at once while the positions still glide, so the next pass compares
    // the counters in their new order.
    swapChildren(first, second);
    sortPending_ = true;
    return;
  }
}

/*
 * Builds, runs and takes down one game's world. The constructor only registers the world and its
 * input; being put on the stage creates the layers and the ground, and OnAfterMapLoaded then
 * applies a waiting save, the fog, the scale and the view. Each UpdateGame takes the waiting
 * commands and runs one tick through layers, ground, opponents and replay. Code called from a tick
 * may dispose the world, so `disposed_` is tested between the steps. Objects sit in the arena for
 * ownership and in plain-pointer lists for lookup.
 */
#include "Engine/WARWorld.h"

#include <algorithm>
#include <exception>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/Order.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Primitives/BuildingFoundation.h"
#include "Primitives/SoldierSuperhero.h"
#include "Units/MemoryManager.h"
#include "framework/Sound/SoundManager.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/TouchEvent.h"

namespace {

// Positions in the tick order (codes 8, 1, 2, 4, 16) of the layers in drawing order, from the
// back: 2, 4, 1, 16, 8.
constexpr std::array<int, 5> kDrawingOrder = {2, 3, 1, 4, 0};

}  // namespace

void WARWorld::setOptionsMap(std::shared_ptr<MissionRecord> record) {
  optionsMap_ = std::move(record);
  // A record without `UserTech`, or none at all, leaves the earlier `userTech` standing.
  if (optionsMap_ && optionsMap_->has("UserTech")) userTech = optionsMap_->getInt("UserTech");
}

int32_t WARWorld::GameType() {
  return optionsMap_ ? optionsMap_->getInt("GameType") : 0;
}

std::string WARWorld::MapNameGID() {
  if (!optionsMap_) return "grp.";
  if (auto guid = optionsMap_->getText("guid")) return *guid;
  return "grp." + optionsMap_->getText("Name").value_or("");
}

bool WARWorld::winter() {
  return optionsMap_ && optionsMap_->getBool("winter");
}

int32_t WARWorld::GetColorForCommandId(int32_t side) {
  switch (side) {
    case 1:
      return myOptions::colorID1;
    case 2:
      return myOptions::colorID1 == myOptions::colorID2 ? myOptions::colorID1 + 1
                                                        : myOptions::colorID4;
    case 3:
      return myOptions::colorID3;
    case 4:
      return myOptions::colorID4;
    case 5:
      return myOptions::colorID2;
    // Any side outside 1 to 5 serves as its own colour number.
    default:
      return side;
  }
}

void WARWorld::AddPanel(std::shared_ptr<platform::DisplayObject> panel) {
  if (!_instance || !_instance->stage()) return;
  _instance->stage()->addChild(std::move(panel));
}

WARWorld::WARWorld(int32_t x, int32_t y, std::shared_ptr<platform::ScrollContainer> scrollContainer,
                   bool online, platform::Juggler& juggler)
    : _scrollContainer(scrollContainer.get()), origin_(x + 1, y + 1), juggler_(juggler) {
  // The view size is read through this pointer without a test, so it must be set for the world's
  // whole life.
  if (!_scrollContainer) {
    ownContainer_ =
        std::make_shared<platform::ScrollContainer>(myOptions::stageWidth, myOptions::stageHeight);
    _scrollContainer = ownContainer_.get();
  }
  // The mission record overrules the argument: a multiplayer game is online whatever the caller
  // passed.
  if (GameType() == myGameType::GAME_MULTIPLEER) online = true;
  PlayOnline = online;
  myUnit::PlayOnline = online;
  setPosition(origin_.x, origin_.y);
  setName("WARWorld");
  _instance = this;
  addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
  installInput();
}

WARWorld::~WARWorld() {
  if (!disposed_) Dispose();
}

bool WARWorld::Restore() const {
  return optionsMap_ && optionsMap_->getBool("restore");
}

void WARWorld::onAddedToStage() {
  // The world may be put on a stage again after it was built or taken down; neither may build it a
  // second time.
  if (initialised_ || disposed_) return;
  initialised_ = true;
  initialise();
}

void WARWorld::initialise() {
  try {
    createLayers();
    std::string mapName = optionsMap_ ? optionsMap_->getText("Name").value_or("") : "";
    ground_ = std::make_shared<Ground>(mapName);
    // The layers are already children by now, so the ground goes in at index 0 to be drawn behind
    // them.
    addChildAt(ground_, 0);
    ground_->addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& event) {
      OnGroundTouch(static_cast<platform::TouchEvent&>(event));
    });
  } catch (const std::exception& error) {
    // A failure is only logged, and the world stays without a ground or even without layers. That
    // is why other methods test both for null.
    platform::Log::error(std::string("WARWorld: initialisation failed: ") + error.what());
  }
  if (myOptions::ClassicalControl) events().DisableScroll();
}

void WARWorld::createLayers() {
  for (int i = 0; i < 5; ++i)
    layers_[i] = std::make_shared<myLayer>("LAYER" + std::to_string(i), i < 4);
  // A foundation's centre follows its pictures, not only its place, so layer 0 keeps no index.
  for (int i = 1; i < 5; ++i) layers_[i]->indexPlaces();
  // Drawing and ticking differ: position 0, code 8, ticks first but is added last and so lies on
  // top.
  for (int position : kDrawingOrder) addChild(layers_[position]);
}

// Codes are bits, not positions: code 4 is position 3, and code 8 is position 0.
myLayer* WARWorld::layerOf(int32_t code) const {
  switch (code) {
    case LAYER0:
      return layers_[0].get();
    case LAYER1:
      return layers_[1].get();
    case LAYER2:
      return layers_[2].get();
    case LAYER3:
      return layers_[3].get();
    case LAYER4:
      return layers_[4].get();
    default:
      return nullptr;
  }
}

void WARWorld::Dispose() {
  if (disposed_) return;
  // Set before anything is torn down, so that a nested call returns at once and a tick further up
  // the stack stops at its next test.
  disposed_ = true;
  juggler_.removeTweens(this);
  removeInput();
  // Others may share an opponent and keep it longer than this world, so its pointer back is
  // cleared first.
  for (const auto& enemy : enemys) enemy->world_ = nullptr;
  enemys.clear();
  if (ground_) {
    ground_->removeFromParent(true);
    ground_.reset();
  }
  if (warFog_) {
    warFog_->Dispose();
    warFog_->removeFromParent(true);
    warFog_.reset();
  }
  disposeLayers();
  // Sent only by a world that announced itself in startWatching, so each announcement is paired
  // with one exit.
  if (watching_) sink_->SendOrder(Order(nullptr, Order::SERV_EXIT), nullptr);
  leaveArena();
  // A newer world may have taken the place already; its entry must stay.
  if (_instance == this) _instance = nullptr;
  // Queued production goes unrefunded; nobody shows the emptied ledger any more.
  productionQueues_.Clear();
  ledger_.Close();
  // By now getInstance no longer gives this world and the ledger is closed, so listeners meet a
  // finished teardown.
  events().Disposed();
  ResetGameStatics();
}

void WARWorld::ResetGameStatics() {
  MemoryManager::NewGame();
  myUnit::ResetStatics();
  BuildingFoundation::ResetStatics();
  SoldierSuperhero::countOfSuperHero = 0;
}

void WARWorld::disposeLayers() {
  // Disposing a layer may remove further children, so the index is cut to what is left. Normally 5
  // children step 4, 3, 2, 1, 0; if only 2 remain after the first, the next index is 1.
  for (int i = numChildren() - 1; i >= 0; i = std::min(i - 1, numChildren() - 1)) {
    std::shared_ptr<platform::DisplayObject> child = getChildPtrAt(i);
    if (auto* layer = dynamic_cast<myLayer*>(child.get())) layer->Dispose();
    removeChild(child.get());
  }
  unitList.clear();
  unitsByCode_.clear();
  rudaList.clear();
}

void WARWorld::AddObject(std::shared_ptr<myUnit> object, myUnit* owner) {
  if (!object) return;
  // Adopted first, so that the object knows its world and has a free index before it is listed and
  // InsertIntoScene runs.
  Adopt(object);
  object->ownerUnit = owner;
  try {
    Add2UnitList(object.get());
    myLayer* layer = layerOf(object->GetLayer());
    if (!layer) layer = layers_[4].get();
    // A save lists each layer in its order.
    if (layer && restoring_)
      layer->appendChild(object);
    else if (layer)
      layer->addChild(object);
    object->InsertIntoScene();
  } catch (const std::exception& error) {
    platform::Log::error(std::string("WARWorld: adding an object failed: ") + error.what());
  }
}

void WARWorld::Add2UnitList(myUnit* object) {
  if (!object) return;
  if (object->toString() == MemoryManager::cTiberium) {
    // Trees take consecutive numbers from their own counter: the first 100000, the second 100001.
    object->setItemIndex(rudaListIndex++);
    rudaList.push_back(object);
    return;
  }
  // The code is the key here and in RemoveObject, so it must not change while the object is
  // listed; removal would search the wrong list and leave the object in `unitList`.
  std::vector<myUnit*>& kind = unitsByCode_[object->toString()];
  // An object a save brings back was just made, and is in no list yet.
  if (!restoring_ && std::find(kind.begin(), kind.end(), object) != kind.end()) return;
  kind.push_back(object);
  unitList.push_back(object);
}

void WARWorld::RemoveObject(myUnit* object) {
  if (!object) return;
  if (object->toString() == MemoryManager::cTiberium) {
    std::erase(rudaList, object);
    return;
  }
  auto kind = unitsByCode_.find(object->toString());
  if (kind == unitsByCode_.end() || std::erase(kind->second, object) == 0) return;
  // Add2UnitList fills both lists together, so an object just erased from its kind is found here
  // too; erasing at the end position would be undefined.
  unitList.erase(std::find(unitList.begin(), unitList.end(), object));
}

void WARWorld::Adopt(std::shared_ptr<myUnit> object) {
  if (!object) return;
  object->world_ = this;
  // The world pointer above is set even for an object already held, but the arena takes it only
  // once.
  if (!adopted_.insert(object.get()).second) return;
  // Made before it knew this world, the object may hold a number of its trees.
  const int32_t index = object->ItemIndex();
  // Numbers from TreeIndexFirst up to the next free tree number are taken. With `rudaListIndex` at
  // 100003, an object holding 100001 could share its index with a tree, so it gets a new one.
  if (index >= myUnit::TreeIndexFirst && index < rudaListIndex)
    object->setItemIndex(myUnit::GetNewIndex(this));
  arena_.push_back(std::move(object));
}

void WARWorld::leaveArena() {
  // An object may belong to another world by now; its pointer is then left alone.
  for (const std::shared_ptr<myUnit>& object : arena_)
    if (object->world_ == this) object->world_ = nullptr;
}

std::vector<myUnit*> WARWorld::GetUnitsType(int32_t code, bool ready) const {
  std::vector<myUnit*> found;
  const std::vector<myUnit*>* listed = &unitList;
  if (code != -1) {
    auto kind = unitsByCode_.find(code);
    if (kind == unitsByCode_.end()) return found;
    listed = &kind->second;
  }
  // The answer is a copy, so a caller may add or remove objects while walking it. `ready` set to
  // true widens the search to unfinished objects.
  for (myUnit* unit : *listed)
    if (unit->VisibleForRadar && (ready || unit->m_ready())) found.push_back(unit);
  return found;
}

std::vector<myUnit*> WARWorld::GetUnitsTypeCMD(int32_t code, int32_t side, bool ready) const {
  std::vector<myUnit*> found;
  for (myUnit* unit : GetUnitsType(code, ready))
    if (unit->IdCommand == side) found.push_back(unit);
  return found;
}

myPoint WARWorld::GetCenterPoint() const {
  double halfWidth = myOptions::stageWidth / 2.0;
  double halfHeight = myOptions::stageHeight / 2.0;
  // On the stage the scroll distance counts from the world's origin, otherwise from its bare
  // position. A stage 800 wide, scrolled by 200 at scale 2, has its centre at (400 + 200) / 2 =
  // 300 on the map.
  if (stage())
    return {(halfWidth + horizontalScrollPosition()) / scaleX(),
            (halfHeight + verticalScrollPosition()) / scaleY()};
  return {(halfWidth - x()) / scaleX(), (halfHeight - y()) / scaleY()};
}

void WARWorld::AddEnemy(std::shared_ptr<EnemyAI> enemy) {
  if (!enemy) return;
  enemy->world_ = this;
  enemys.push_back(std::move(enemy));
}

void WARWorld::InformEnemysAboutAdding(myUnit* object) {
  if (!object || object->IdCommand == -1 || object->isSuperWeapon()) return;
  // Walked by index, with the size read anew each time, because an opponent's reaction may change
  // the list and would leave an iterator dangling. The other calls to the opponents do the same.
  for (std::size_t i = 0; i < enemys.size(); ++i) enemys[i]->AddUnitAI(object);
}

void WARWorld::InformEnemysAboutDeleting(myUnit* object) {
  if (!object) return;
  for (std::size_t i = 0; i < enemys.size(); ++i) enemys[i]->DeleteAIUnit(object);
}

void WARWorld::InformEnemysAboutCapture(myUnit* object) {
  if (!object) return;
  for (std::size_t i = 0; i < enemys.size(); ++i) enemys[i]->CaptureAIUnit(object);
}

void WARWorld::DamageEnemysBuilding(myUnit* building, int32_t code, double distance) {
  if (!building) return;
  for (std::size_t i = 0; i < enemys.size(); ++i) {
    if (enemys[i]->IdCommand == building->IdCommand)
      enemys[i]->DamageEnemysBuilding(building, code, distance);
  }
}

bool WARWorld::StartPanelMessage(myUnit* who, int32_t id, int32_t code, int32_t cmd) {
  for (std::size_t i = 0; i < enemys.size(); ++i) enemys[i]->StartPanelMessage(who, id, code, cmd);
  return false;
}

bool WARWorld::CancelPanelMessage(myUnit* who, int32_t id, int32_t code, int32_t cmd) {
  for (std::size_t i = 0; i < enemys.size(); ++i) enemys[i]->CancelPanelMessage(who, id, code, cmd);
  return false;
}

void WARWorld::AddFreePlace(int32_t side, int32_t column, int32_t row) {
  for (std::size_t i = 0; i < enemys.size(); ++i) {
    if (side == -1 || enemys[i]->IdCommand == side) enemys[i]->AddFreePlace(column, row);
  }
}

void WARWorld::OnAfterMapLoaded(int32_t side) {
  // Comes first, because the steps below build on what a save brings: the fog takes its text from
  // `fogState`, and restoreView needs the saved view.
  if (pendingSave_) applyPendingSave();
  int32_t type = GameType();
  if (type == myGameType::GAME_MULTIPLEER || type == myGameType::GAME_MULTIPLEERVIEW)
    campaingGame = false;
  if (type == myGameType::GAME_MULTIPLEERVIEW) {
    // The second call replaces the first scroll, so side 2 wins; side 3 stays in view only when
    // side 2 has no object to show.
    SetFocusOnUnit(3);
    SetFocusOnUnit(2);
    startWatching();
  }
  if (type != myGameType::GAME_MULTIPLEERVIEW && type != myGameType::GAME_REPLAY && !demoMode &&
      !warFog_)
    createFog();
  // Set before the view is restored or centred, since scroll distances are in scaled pixels.
  setScale(Global::Scale);
  restoreView();
  if (side != -1) {
    if (type == myGameType::GAME_MENUAI)
      SetFocusOnUnit(5);
    else if (!Restore())
      SetFocusOnUnit(side);
  }
  events().MapLoaded();
  if (!demoMode && warFog_) {
    warFog_->FogRestore();
    warFog_->DrawIfChanged();
  }
  if (optionsMap_ && optionsMap_->has("gold"))
    ledger_.Increase(optionsMap_->getNumber("gold"), Ledger::PGold, 1);
  if (optionsMap_ && optionsMap_->has("wood"))
    ledger_.Increase(optionsMap_->getNumber("wood"), Ledger::PWood, 1);
  if (type != myGameType::GAME_MENUAI) SoundManager::PlayMusic("gameplay_track");
}

// Named only once the map is read: the server's commands that answer need its size.
void WARWorld::startWatching() {
  if (watching_) return;
  // Also tells Dispose that the server must hear of the exit.
  watching_ = true;
  const int32_t game = optionsMap_ ? optionsMap_->getInt("gameId") : 0;
  sink_->SendOrder(Order(nullptr, Order::SERV_SINHRONIZATION, myPoint(game, game)), nullptr);
}

void WARWorld::createFog() {
  // The map's own size where there is one: the scrolling background reaches past its right edge.
  const bool mapped = ground_ && ground_->mapRead();
  warFog_ = std::make_shared<TiledFog>(mapped ? ground_->right : width() / scaleX(),
                                       mapped ? ground_->down : height() / scaleY(), fogState);
  warFog_->create(1, 0);
  addChild(warFog_);
  // The fog has received the saved text, so a fog created later does not start from it again.
  fogState.clear();
  // Command markers and banners stay visible above the fog.
  if (layers_[0] && layers_[0]->parent() == this) swapChildren(warFog_.get(), layers_[0].get());
}

void WARWorld::UpdateGame() {
  if (disposed_) return;
  // Taken before the tick, so that a waiting command takes effect in this frame's tick and not one
  // later.
  TakeCommands();
  events().FrameStarted();
  productionQueues_.Update();
  Tick();
  // Every reveal of the tick is drawn in one go.
  if (!disposed_ && warFog_) warFog_->DrawIfChanged();
}

void WARWorld::Tick() {
  ++EventTime;
  // Dispose detaches the layers but leaves this array filled, so a layer whose walk ends the game
  // is not freed underneath it.
  for (const auto& layer : layers_) {
    // The game may end inside a walk; the rest of the tick belongs to no game.
    if (disposed_) return;
    if (layer) layer->DoOrders();
  }
  if (disposed_) return;
  // Ground and opponents follow once all layers have moved, so the opponents decide on the tick's
  // finished positions; a replay record comes after them.
  if (ground_) ground_->UpdateWorld();
  for (std::size_t i = 0; i < enemys.size() && !disposed_; ++i) enemys[i]->Update();
  if (!disposed_) PlayReplay();
}

void WARWorld::UpdateFog(myUnit* unit, int32_t side) {
  if (warFog_) warFog_->Update(unit, side);
}

double WARWorld::horizontalScrollPosition() const {
  // Scrolling right moves the world left: with the origin at 1 and the world at -199, the scroll
  // is 200.
  return origin_.x - x();
}

double WARWorld::verticalScrollPosition() const {
  return origin_.y - y();
}

void WARWorld::scrollToPosition(double x, double y, double seconds) {
  // The camera never shows past the map's edges, but for the room kept below the map for the
  // command panel; a map smaller than the view stays at its corner.
  if (ground_ && ground_->right > 0 && ground_->down > 0) {
    const double below = _scrollContainer->paddingBottom();
    // A map 2000 wide at scale 0.5 in a view of 800 scrolls up to 200. At scale 0.25 the limit
    // would be -300, and is raised to 0 because std::clamp needs an upper bound no lower than the
    // lower one.
    x = std::clamp(x, 0.0, std::max(0.0, ground_->right * scaleX() - viewWidth()));
    y = std::clamp(y, 0.0, std::max(0.0, ground_->down * scaleY() + below - viewHeight()));
  }
  // An older scroll still running would keep pulling the world towards its own target.
  juggler_.removeTweens(this);
  if (seconds <= 0) {
    setPosition(origin_.x - x, origin_.y - y);
    OnScrollCompleted();
    return;
  }
  juggler_.tween(this, seconds,
                 {.properties = {{"x", origin_.x - x}, {"y", origin_.y - y}},
                  .onComplete = [this] { OnScrollCompleted(); }});
}

void WARWorld::OnScrollCompleted() {
  UpdateScroll();
}

void WARWorld::UpdateScroll() {
  double k = scaleX();
  // Dividing by the scale turns stage pixels into map pixels: scroll 200 and view 800 at scale 2
  // give left 100 and right 500.
  myUnit::m_Left = saturatingInt(horizontalScrollPosition() / k);
  myUnit::m_Rigt = saturatingInt(myUnit::m_Left + viewWidth() / k);
  ++myUnit::scrollVersion;
  myUnit::m_Top = saturatingInt(verticalScrollPosition() / k);
  myUnit::m_Bottom = saturatingInt(myUnit::m_Top + viewHeight() / k);
  ++myUnit::scrollVersion;
}

void WARWorld::SetFocusOnThisUnit(myUnit* unit, double duration) {
  if (!unit) return;
  myPoint centre = unit->GetCenterPoint(false);
  focusPoint = centre;
  if (warFog_) warFog_->Update(unit, 1);
  // The map centre is scaled, then half the view taken off to get the corner: 600 at scale 1.5 in
  // a view of 800 gives 900 - 400 = 500.
  scrollToPosition(centre.x * scaleX() - viewWidth() / 2, centre.y * scaleY() - viewHeight() / 2,
                   duration);
}

void WARWorld::SetFocusOnUnit(int32_t side) {
  for (int32_t code : {MemoryManager::cCastl, MemoryManager::cNcastle, MemoryManager::cBarrack,
                       MemoryManager::cNbarracks, MemoryManager::cAnyUnit}) {
    // Unfinished buildings count too, and among several of one kind the one listed first is taken.
    std::vector<myUnit*> found = GetUnitsTypeCMD(code, side, true);
    if (!found.empty()) {
      SetFocusOnThisUnit(found.front());
      return;
    }
  }
}

void WARWorld::Zoom(int32_t direction) {
  double scale = scaleX();
  // Read before the scale changes, as the same map point must be centred again afterwards.
  myPoint centre = GetCenterPoint();
  // The steps accumulate in the double itself, and the limits are compared with that sum.
  if (direction > 0) {
    // A step that would pass the limit is left out, not shortened: with a maximum of 2, a scale of
    // 1.95 stays.
    if (scale <= myOptions::maxScale - 0.1) setScale(scale + 0.1);
  } else if (scale >= myOptions::minScale + 0.1) {
    setScale(scale - 0.1);
  }
  // Runs even when the scale stayed. Without a duration it moves at once, which also brings the
  // units' view rectangle up to the new scale.
  scrollToPosition(centre.x * scaleX() - viewWidth() / 2, centre.y * scaleY() - viewHeight() / 2);
}

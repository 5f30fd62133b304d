/*
 * Gives map objects their common behaviour: sides, health, a cell in the land grid, visibility and
 * an order list that drives them. On a tick `DoOrders` passes the queued orders through `runOrder`
 * to `Do`, whose result tells whether an order stays queued; with an empty list `Idle` runs
 * instead. Movement goes from `MoveAngle` through the blocker test to `MoveUnit`, which keeps
 * cell, fog and depth in step with the position. Adding an order wakes a resting object, and one
 * that dies in its own tick leaves its layer after it.
 */
#include "Engine/myUnit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "Engine/Ledger.h"
#include "Engine/Numbers.h"
#include "Engine/UnitCell.h"
#include "Engine/UnitGrid.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "framework/Sound/MultiSound.h"
#include "platform/Log.h"
#include "platform/TouchEvent.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Detours turn by a sixteenth of a half circle and aim this far ahead.
constexpr double kDetourStep = kPi / 16;
constexpr double kDetourDistance = 20;
// The side of the local player, of neutral objects and of the gold mines.
constexpr int32_t kLocalSide = 1;
constexpr int32_t kNeutralSide = -1;
constexpr int32_t kGoldMineSide = 666;
constexpr int32_t kFirstServerCode = 5000;
// Matches every type code in the layers' queries.
constexpr int32_t kAnyType = -1;
constexpr double kZSortSlack = 2;

// Orders a frozen object keeps queued without running them.
bool heldWhileFrozen(int32_t code) {
  switch (code) {
    case Order::MOVEAROUND:
    case Order::MOVE:
    case Order::FIREMOVE:
    case Order::REPAIR:
    case Order::FIRE:
    case Order::BUILDINGWORK:
    case Order::WARFACTORY_CREATEUNIT:
    case Order::WARFACTORY_MAKE:
      return true;
    default:
      return false;
  }
}

// Marks the object's own order tick, also when a hook throws out of it.
class OrderTickScope {
 public:
  explicit OrderTickScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~OrderTickScope() { flag_ = false; }
  OrderTickScope(const OrderTickScope&) = delete;
  OrderTickScope& operator=(const OrderTickScope&) = delete;

 private:
  bool& flag_;
};

myPoint ahead(const myPoint& from, double angle, double distance) {
  return {from.x + std::cos(angle) * distance, from.y + std::sin(angle) * distance};
}

// Null also when there is no land grid; the movement tests then find no blocker, and
// `SetCurrentTile` keeps the cell it had.
UnitCell* landCellAt(const myPoint& point) {
  UnitGrid* grid = UnitGrid::land();
  return grid ? grid->cellAt(point) : nullptr;
}

}  // namespace

myUnit::myUnit(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
               std::string guid, Health health)
    : IdCommand(side),
      ID(std::move(guid)),
      myHealth(health),
      _DX(dx),
      _DY(dy),
      _DDX(ddx),
      _DDY(ddy) {
  // No world yet: the world that takes the object moves it off its tree numbers.
  setItemIndex(GetNewIndex());
  setPosition(x, y);
  // A pooled object reaches the stage again in each new life; it is created only once.
  auto id = std::make_shared<platform::ListenerId>();
  *id = addEventListener(platform::Event::ADDED_TO_STAGE, [this, id](platform::Event&) {
    // The listener shares `id` by pointer, as its own number is known only after
    // `addEventListener` has returned.
    removeEventListener(platform::Event::ADDED_TO_STAGE, *id);
    OnCreate();
  });
}

void myUnit::ClearCountersForNewGame() {
  ItemIndexCounter = 100;
}

int32_t myUnit::GetNewIndex(const WARWorld* world) {
  // In a long game the counter climbs into the numbers the world gave its trees.
  if (world && ItemIndexCounter >= TreeIndexFirst && ItemIndexCounter < world->rudaListIndex) {
    ItemIndexCounter = world->rudaListIndex;
  }
  return ItemIndexCounter++;
}

void myUnit::ResetStatics() {
  ItemIndexCounter = 1;
  PlayOnline = false;
  teams.clear();
  AllEnemyAlianced = false;
  m_Left = m_Rigt = m_Top = m_Bottom = 0;
  scrollVersion = 0;
  worldMouseClick = nullptr;
  worldMouseDoubleClick = nullptr;
  oldSelectedUnit = nullptr;
}

double myUnit::Length2P(const myPoint& a, const myPoint& b) {
  return myPoint::Length2P(a, b);
}

void myUnit::setItemIndex(int32_t index) {
  itemIndex_ = index;
  NewIndex();
}

// A side is hostile unless a rule clears it: the gold mines and the own side, listed team members
// in a multiplayer game, a neutral on either end, and, with `AllEnemyAlianced`, any two sides that
// are both not the local one. Under that flag sides 2 and 3 spare each other, while 1 and 3 still
// fight.
bool myUnit::isEnemyCMD(int32_t side) const {
  if (side == kGoldMineSide || side == IdCommand) return false;
  // The game type is asked only when there are allies, as that lookup is slow.
  if (!teams.empty() && WARWorld::GameType() == myGameType::GAME_MULTIPLEER &&
      std::find(teams.begin(), teams.end(), side) != teams.end()) {
    return false;
  }
  if (side == kNeutralSide || IdCommand == kNeutralSide) return false;
  if (AllEnemyAlianced && side != kLocalSide && IdCommand != kLocalSide) return false;
  return true;
}

// Not symmetric: only `other` has to be visible for radar, so a hidden object can have enemies
// that do not count it as one.
bool myUnit::isEnemy(const myUnit& other) const {
  return other.VisibleForRadar && isEnemyCMD(other.IdCommand);
}

myPoint myUnit::GetCenterPoint(bool) const {
  // The centre of the box, not of the sprite's origin: x 100, `_DX` -16 and `_DDX` 33 give 100.5.
  // Dividing by 2.0 keeps the half pixel.
  return {x() + _DX + _DDX / 2.0, y() + _DY + _DDY / 2.0};
}

double myUnit::LengtTo(const myUnit& other) const {
  return Length2P(GetCenterPoint(), other.GetCenterPoint());
}

double myUnit::LengtToP(const myPoint& point) const {
  return Length2P(GetCenterPoint(), point);
}

double myUnit::Radius() const {
  // Half the side of a square with the box's area: 64 by 36 gives 48 / 2 = 24. The cast keeps the
  // product out of integer arithmetic, where it could overflow.
  return std::sqrt(static_cast<double>(_DDX) * _DDY) / 2;
}

int32_t myUnit::Down() const {
  // The position is cut to a whole pixel before the box is added: y 10.9, `_DY` -4 and `_DDY` 20
  // give 26. The sum is made in doubles, so it saturates rather than overflows.
  return saturatingInt(static_cast<double>(saturatingInt(y())) + _DY + _DDY);
}

int32_t myUnit::MaxHealth() const {
  return saturatingInt(myHealth.MaxHealth);
}

// Whether a sound plays depends on the view, which differs between the clients of a network game
// and between a game and its replay; so a group's pick never draws from the world's generator.
void myUnit::PlayGroupSound(int32_t soundId) {
  MultiSound::PlaySound(soundId);
}

void myUnit::PlaySound(int32_t soundId) {
  if (soundId >= 0 && soundPlayer) soundPlayer(soundId);
}

void myUnit::setDead(bool dead) {
  dead_ = dead;
  if (!dead) return;
  leaveTile();
  // The cell is given up at once, but inside its own order tick the object stays in the layer,
  // because its order list is still being run. `DoOrders` finishes the removal.
  if (inOrderTick_) {
    removalPending_ = true;
    return;
  }
  leaveLayer();
}

void myUnit::leaveLayer() {
  if (myLayer* layer = this->layer()) layer->Delete(this);
}

void myUnit::setM_ready(bool ready) {
  ready_ = ready;
  // The earlier state is not checked, so each call with `true` books the tech level again for the
  // current side.
  if (!ready || preventTechLevel) return;
  if (Ledger* book = ledger()) book->Increase(TechLevel, Ledger::PTech, IdCommand);
}

Ledger* myUnit::ledger() const {
  WARWorld* world = WARWorld::getInstance();
  return world ? &world->ledger() : nullptr;
}

void myUnit::SetCurrentTile(const myPoint& centre) {
  if (!needTile) {
    leaveTile();
    return;
  }
  UnitCell* cell = landCellAt(centre);
  // Outside the grid the object keeps its old cell. On a real change the old cell is left before
  // the new one is entered, so the object stands in one cell at a time.
  if (!cell || cell == currentTile()) return;
  leaveTile();
  const WARWorld* world = this->world();
  if (world && world->Restoring())
    cell->place(*this);
  else
    cell->add(*this);
  tile_ = cell;
  tileGeneration_ = UnitGrid::generation();
}

UnitCell* myUnit::currentTile() const {
  // A cell pointer counts only for the grid generation it was taken from. After the generation
  // changes, the object has no cell, and `leaveTile` does not reach into the old grid.
  return tileGeneration_ == UnitGrid::generation() ? tile_ : nullptr;
}

void myUnit::leaveTile() {
  if (UnitCell* cell = currentTile()) cell->remove(*this);
  tile_ = nullptr;
}

bool myUnit::OnScreen() {
  // The cached answer holds while the view has not scrolled and nothing has set `onScreenStale_`,
  // as `MoveUnit` and `Reset` do.
  if (!onScreenStale_ && onScreenVersion_ == scrollVersion) return onScreen_;
  // Off screen only when the box lies wholly beside the view, so that an object larger than
  // the view still counts as on it.
  const bool off = y() + _DDY < m_Top || y() > m_Bottom || x() + _DDX < m_Left || x() > m_Rigt;
  // The hooks run only when the state flips, not on each query.
  if (!off != onScreen_) {
    if (off) {
      Hide();
    } else {
      Appeared();
    }
  }
  onScreen_ = !off;
  onScreenVersion_ = scrollVersion;
  onScreenStale_ = false;
  return onScreen_;
}

void myUnit::ZSort(double dy) {
  zSortDy_ += dy;
  // Small steps add up until they pass the slack: with steps of 0.8, the third brings the sum to
  // 2.4 and asks for a sort. Moves up and down cancel out, so jitter does not disturb the child
  // order.
  if (zSortDy_ <= kZSortSlack && zSortDy_ >= -kZSortSlack) return;
  zSortDy_ = 0;
  if (myLayer* layer = this->layer()) layer->ZSort(this, dy);
}

std::shared_ptr<myUnit> myUnit::AddObjectToScene(std::shared_ptr<myUnit> object, int32_t dx,
                                                 int32_t dy) {
  if (!object) {
    platform::Log::warning("AddObjectToScene: no object to place");
    return nullptr;
  }
  WARWorld* world = this->world();
  // Without a world the object comes back unplaced, so a non-null result does not prove that it is
  // on the map.
  if (!world) return object;
  object->setPosition(x() + dx, y() + dy);
  world->AddObject(object, this);
  return object;
}

void myUnit::InsertIntoScene() {
  if (IdCommand == kLocalSide && !restoreFlag) PlaySound(sReady);
  // A building takes its cells when its construction ends.
  if (isBuilding()) {
    leaveTile();
  } else {
    SetCurrentTile(GetCenterPoint());
  }
  // Queued rather than run here, so the fog update for a local unit happens in the object's own
  // order tick.
  AddOrder(this, Order::CREATE, myPoint(x(), y()));
}

// The layer's index files its objects by side.
void myUnit::ChangeCmd(int32_t side, myUnit*) {
  IdCommand = side;
  moved();
}

void myUnit::Appeared() {
  setVisible(true);
}

void myUnit::OnCreate() {
  if (needCircle && !circle) {
    circle = std::make_shared<myCircle>(*this, IdCommand);
    addChild(circle);
  }
  if (mouseEnabled) {
    addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& event) {
      onTouch(static_cast<platform::TouchEvent&>(event));
    });
  }
}

void myUnit::Dispose() {
  leaveTile();
  if (circle) {
    circle->Dispose();
    circle.reset();
  }
  removeChildren(0, -1, true);
  platform::Sprite::dispose();
}

// Prepares an object for another life with a fresh number, full health, no orders and no
// selection.
void myUnit::Reset() {
  ++life_;
  ownerUnit = nullptr;
  setItemIndex(GetNewIndex(world_));
  myHealth.CurrentHealth = myHealth.MaxHealth;
  if (circle) {
    circle->Reset();
    circle->HideHealth();
  }
  IsSelect = false;
  restoreFlag = false;
  synhrError = 0;
  RemoveAllOrders();
  // The view may not have scrolled since the last life, so the cached visibility has to be
  // discarded explicitly.
  onScreenStale_ = true;
}

void myUnit::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // Two codes never reach the common path below: a death is stored separately and only once, and
  // `LOADFROMFILE` merely sets a flag. The others are queued after any side work.
  switch (code) {
    case Order::MOVEAROUND:
      ++MoveAroundIndex;
      break;
    case Order::DEAD:
      if (!OrderExist(Order::DEAD)) storeDeath(Order(target, code, point, net));
      return;
    case Order::LOADFROMFILE:
      restoreFlag = true;
      return;
    case Order::FIRE:
      SetCurrentTile(GetCenterPoint());
      break;
    default:
      break;
  }
  AddOrderObject(Order(target, code, point, net));
}

// The calls for help and the report to the server follow only a death the list kept: a full
// list drops the order, and the next fatal hit tries again.
void myUnit::storeDeath(const Order& order) {
  wake();
  orderList.AddOrder(order);
  if (!OrderExist(Order::DEAD)) return;
  if (IdCommand != kNeutralSide) callForHelp();
  sendToServer(order);
}

void myUnit::callForHelp() {
  for (myUnit* unit : ownUnitsAround()) {
    if (!unit->OrderExist(Order::FINDANDATTACK)) unit->AddOrder(this, Order::FINDANDATTACKMIN);
  }
}

std::vector<myUnit*> myUnit::ownUnitsAround() const {
  WARWorld* world = this->world();
  if (!world) return {};
  return world->GetUnitsArountTypeCMD(WARWorld::LAYER1 | WARWorld::LAYER3, this, std::nullopt,
                                      HelpDistance, kAnyType, IdCommand);
}

void myUnit::AddOrderUser(UnitHandle target, int32_t code, std::optional<myPoint> point) {
  // A new command from the user starts with a clean record, so failed detours of the previous
  // route do not count against it.
  parkingPlace.reset();
  MoveAroundIndex = 0;
  MoveAroundIndexError = 0;
  AddOrder(target, code, point);
}

void myUnit::AddServerOrder(UnitHandle target, int32_t code, std::optional<myPoint> point) {
  AddOrder(target, code, point, true);
}

void myUnit::InsertOrder(UnitHandle target, int32_t code, std::optional<myPoint> point) {
  if (code == Order::MOVEAROUND) ++MoveAroundIndex;
  // Unlike `AddOrderObject`, this path sends nothing to the server, so detours stay local.
  wake();
  orderList.InsertOrder(Order(target, code, point));
}

void myUnit::AddOrderObject(const Order& order) {
  // The layer's walk passes a resting object over, so without the wake a new order would lie
  // untouched until the idle work falls due.
  wake();
  orderList.AddOrder(order);
  // Sent also when the list was full: the other clients keep their own lists.
  sendToServer(order);
}

void myUnit::sendToServer(const Order& order) {
  // An order marked `Net` is not sent on; otherwise orders added through `AddServerOrder` would be
  // echoed back.
  if (!serverNeeded || !PlayOnline || order.Net || order._type <= 0) return;
  if (WARWorld* world = WARWorld::getInstance()) world->commandSink().SendOrder(order, this);
}

void myUnit::wake() {
  EventTime.wake();
}

bool myUnit::DoOrders() {
  {
    OrderTickScope scope(inOrderTick_);
    runOrderTick();
  }
  if (removalPending_) {
    removalPending_ = false;
    // `dead_` is asked again, so an object revived later in the same tick keeps its place. The
    // removal comes last because the layer may hold the last reference; no member is used after
    // it.
    if (dead_) leaveLayer();
  }
  return false;
}

void myUnit::runOrderTick() {
  const bool frozen = !frozenProof && OrderExist(Order::FROZEN);
  // The clock also advances for a frozen object, so orders that are not held keep their timing.
  ++EventTime;
  if (orderList.ArrayLength() == 0) {
    Idle();
  } else {
    // Both flags are read before the list runs. A detour that a move order queues during this tick
    // therefore holds back the moves only from the next tick on.
    const bool detour = OrderExist(Order::MOVEAROUND);
    orderList.RunOrders([&](Order& order) { return runOrder(order, frozen, detour); });
  }
  Update();
}

bool myUnit::runOrder(Order& order, bool frozen, bool detour) {
  if (frozen && heldWhileFrozen(order._type)) return true;
  // The move stays queued but idle until the detour has left the list, then carries on.
  if (detour && (order._type == Order::MOVE || order._type == Order::FIREMOVE)) return true;
  // A handler that fails would fail again on every tick: its order is dropped.
  try {
    return Do(order);
  } catch (const std::exception& error) {
    platform::Log::error("unit " + std::to_string(ItemIndex()) + " of type " +
                         std::to_string(toString()) + " dropped order " +
                         std::to_string(order._type) + ": " + error.what());
  } catch (...) {
    platform::Log::error("unit " + std::to_string(ItemIndex()) + " of type " +
                         std::to_string(toString()) + " dropped order " +
                         std::to_string(order._type) + ": unknown error");
  }
  return false;
}

bool myUnit::Do(Order& order) {
  if (order._type >= kFirstServerCode) return false;
  switch (order._type) {
    case Order::CREATE:
      if (IdCommand == kLocalSide && !isBuilding()) {
        if (WARWorld* world = this->world()) world->UpdateFog(this);
      }
      return false;
    case Order::DONE:
      if (order._point) SetCurrentTile(*order._point);
      return false;
    case Order::STATE:
      return false;
    case Order::SELL:
      return Sell(order.Net);
    case Order::REPAIR:
      return Repair(order.Net);
    case Order::RESTORE:
      return OnRestore();
    case Order::UPGRADE:
      return UpgradeOrder(order);
    case Order::TIMER_HIDELIFE:
      // The test is on the object's clock, not on the age of the order, so the wait can be
      // anything up to `C_HIDELIFE` ticks. A selected object keeps its health display, though the
      // order still ends.
      if (!everyNTicks(EventTime, C_HIDELIFE)) return true;
      if (circle && !IsSelect) circle->HideHealth();
      return false;
    default:
      // A code without a case stays queued, so a subclass has to handle its own codes and end them
      // itself.
      return true;
  }
}

bool myUnit::MoveAngle(int32_t where, double angle, const myPoint& end, int32_t code) {
  myPoint centre = GetCenterPoint();
  const double length = Length2P(centre, end);
  // `angle` points from the goal back to the object, so half a turn is added. For a goal due east
  // it is pi, the heading becomes a full turn, and the step is +`SpeedStep` in x.
  const double heading = angle + kPi;
  const double dx = std::cos(heading) * SpeedStep;
  const double dy = std::sin(heading) * SpeedStep;
  bool result = false;
  if (CanMoveHere(where, dx, dy, centre)) {
    // A copy, as `TestDMove` shifts the point it is given and `MoveUnit` shifts `centre` itself.
    myPoint probe = centre;
    // The condition below runs from left to right: only a blocker whose `Crush` returns false
    // leads to a search for a detour.
    myUnit* blocker = TestDMove(where, dx, dy, probe);
    // Against a blocker the step is made even when a detour was queued: it runs from the next
    // tick.
    if (!blocker || blocker->Crush(*this) || cantMoveAngle(heading, blocker, end, code)) {
      MoveUnit(dx, dy, centre);
    }
    result = true;
    // `length` dates from before the step, so a goal less than one step away counts as reached.
    // The position is not set to `end`: from 1.5 pixels away, a step of 2 stops 0.5 beyond it.
    if (length < SpeedStep) result = MoveDone(code, end);
  }
  return result;
}

void myUnit::MoveUnit(double dx, double dy, myPoint& centre) {
  onScreenStale_ = true;
  setPosition(x() + dx, y() + dy);
  // The caller's centre moves along with the position, so the cell is looked up at the new place.
  centre.x += dx;
  centre.y += dy;
  SetCurrentTile(centre);
  updateFog();
  ZSort(dy);
}

void myUnit::updateFog() {
  WARWorld* world = this->world();
  if (!world) return;
  if (IdCommand == kLocalSide) {
    world->UpdateFog(this);
    return;
  }
  // Objects of other sides update the fog only if their side is listed in `teams`, and then under
  // that side.
  for (int32_t side : teams) {
    if (side == IdCommand) world->UpdateFog(this, side);
  }
}

myUnit* myUnit::TestDMove(int32_t, double dx, double dy, myPoint& point) const {
  point.x += dx;
  point.y += dy;
  // Only the cell under the shifted centre is tested; the rest of the object's box plays no part.
  UnitCell* cell = landCellAt(point);
  return cell ? cell->firstFighterOtherThan(*this) : nullptr;
}

// True lets the caller make its step. Normally eight headings are tried from straight ahead to
// 78.75 degrees in steps of 11.25, then eight to the other side while few detours have been
// counted, and last 27 headings starting at 60 degrees. While the error count is exactly 1, a full
// circle of 32 headings replaces all this.
bool myUnit::cantMoveAngle(double heading, myUnit* blocker, const myPoint&, int32_t) {
  bool found = false;
  if (MoveAroundIndexError == 1) {
    found = detourSeries(heading, kDetourStep, 32, blocker);
    if (MoveAroundIndex > CMoveAroundIndexError) {
      ++MoveAroundIndexError;
      MoveAroundIndex = 0;
    }
  } else {
    found = detourSeries(heading, kDetourStep, 8, blocker);
    if (!found && MoveAroundIndex < CMoveAroundIndex) {
      found = detourSeries(heading, -kDetourStep, 8, blocker);
    }
    // `MoveAroundIndex` grows with each detour queued. Too many of them count as a failure even if
    // every search succeeded, so an object circling a blocker does not go on like that for ever.
    if (MoveAroundIndex > CMoveAroundIndexError) {
      ++MoveAroundIndexError;
      MoveAroundIndex = 0;
    }
    // After too many failed searches the object pushes on for one step.
    if (MoveAroundIndexError > CMoveAroundIndexErrorCount) {
      found = true;
      MoveAroundIndexError = 0;
      MoveAroundIndex = 0;
    }
    if (!found) found = detourSeries(heading + kPi / 3, kDetourStep, 27, blocker);
  }
  if (!found) ++MoveAroundIndexError;
  return found;
}

bool myUnit::detourSeries(double from, double step, int tries, myUnit* blocker) {
  for (int k = 0; k < tries; ++k) {
    // Stops at the first heading that works, so a series queues at most one detour.
    if (detourTry(from + k * step, blocker)) return true;
  }
  return false;
}

bool myUnit::detourTry(double angle, myUnit* blocker) {
  const myPoint centre = GetCenterPoint();
  const UnitCell* cell = landCellAt(ahead(centre, angle, SpeedStep));
  // A heading is refused only if the cell one step ahead still holds this same blocker; other
  // fighters there do not rule it out.
  if (cell && cell->fightingUnitCount() > 0 && blocker && cell->holds(*blocker)) return false;
  // The test looks one step ahead, the order aims further: from (100, 50) at angle 0 the detour
  // goes to (120, 50).
  const myPoint detour = ahead(centre, angle, kDetourDistance);
  if (lastMoveAround) PopMoveAround(detour);
  InsertOrder(this, Order::MOVEAROUND, detour);
  return true;
}

bool myUnit::MoveDone(int32_t, const myPoint&) {
  // False ends the move order, and the queued `DONE` then settles the object in the cell under its
  // centre.
  AddOrder(this, Order::DONE, GetCenterPoint());
  return false;
}

void myUnit::moved() {
  // The index is told only while the object is a child of the layer that the grid serves, so a
  // slot left from another parent has no effect.
  if (LayerGrid* grid = layerSlot.grid; grid && parent() == &grid->layer()) grid->moved(*this);
}

myLayer* myUnit::layer() const {
  return dynamic_cast<myLayer*>(parent());
}

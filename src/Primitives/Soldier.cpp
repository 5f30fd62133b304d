/*
 * Carries out a foot unit's orders. `AddOrder` clears whatever conflicts with a new order and
 * plans the path of a move before the order is stored; `Do` then runs the order tick by tick,
 * where true keeps it and false ends it. A planned path is walked from the back of
 * `moveArroundPoints`, one MOVEAROUND order per waypoint, with `MoveDone` queueing the next.
 * Attacking switches between firing and chasing by distance, while the FIRE order stays queued.
 * The stop sprite's frame is the shared heading, so it has to be turned before a run, fire or
 * death frame is worked out from `Direction`.
 */
#include "Primitives/Soldier.h"

#include <cmath>
#include <exception>

#include <pugixml.hpp>

#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Engine/mySeparateImage.h"
#include "Primitives/Defence.h"
#include "Primitives/SoldierCarrier.h"
#include "Units/UnitKinds.h"
#include "framework/Sound/SoundIds.h"
#include "pathfinding/Cell.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr int32_t kSoldierWeight = 100;
// Soldiers and vehicles target the land units, the finished buildings and ships, and the tall
// layer.
constexpr int32_t kFootTargets = WARWorld::LAYER1 | WARWorld::LAYER2 | WARWorld::LAYER3;
// A random number has to exceed this limit, so the sound plays in about 70 of 100 deaths; by the
// same test the limit below gives about 10 explosions in 100.
constexpr double kDeathSoundChance = 0.3;
constexpr double kExplosionChance = 0.9;
// A frozen soldier thaws on the first own tick that is a multiple of this.
constexpr int32_t kFrozenPeriod = 90;
// The death sequence moves on every `Speed` times this many ticks: with a `Speed` of 2, one frame
// in 8 ticks.
constexpr int32_t kDeathStepFactor = 4;
// A detour this far from the waypoint being walked to keeps the waypoint for later.
constexpr double kDetourKeepsWaypoint = 60;
// Production buildings slide their units out facing this heading.
constexpr int32_t kFactoryHeading = 5;
// A living tower that soldiers board, as a tower.
Defence* garrisonTower(myUnit* unit) {
  // Null, dead and non-garrison units all give null, so callers need just one test.
  if (!unit || unit->Dead() || !UnitKinds::Facts(unit->toString()).takesGarrison) return nullptr;
  return dynamic_cast<Defence*>(unit);
}

// A living holder with places other than a tower: an airship of either faction.
SoldierCarrier* carrier(myUnit* unit) {
  if (!unit || unit->Dead()) return nullptr;
  return dynamic_cast<SoldierCarrier*>(unit);
}

// The angle points from `to` back to `from`, the reverse of the walking direction. For a soldier
// at (0, 0) and a goal at (10, 0) it is atan2(0, -10), which is pi and not 0. `ShowAngle` and
// `MoveAngle` are both given this reversed angle, so the two must stay in step.
double angleFrom(const myPoint& to, const myPoint& from) {
  return std::atan2(from.y - to.y, from.x - to.x);
}

}  // namespace

Soldier::Soldier(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy,
                 int32_t side, std::string guid, Health health)
    : WARUnit(x, y, dx, dy, ddx, ddy, side, std::move(guid), health),
      sDeath(SoundIds::S_units_death) {
  mouseEnabled = true;
  serverNeeded = true;
  Weight = kSoldierWeight;
  soundMoveOut = -1;
  soundVoiceFire = -1;
  damageDestination = kFootTargets;
  needTile = true;
}

// Wraps within one heading: with 17 frames, 15 gives 16 and 16 gives 0. A count of 1 or less gives
// 0 for any index from 0 up.
int32_t Soldier::nextStep(int32_t index, int32_t perHeading) {
  return index + 1 >= perHeading ? 0 : index + 1;
}

int32_t Soldier::Direction() const {
  return imageStop ? imageStop->currentFrame() : 0;
}

// At most one of the three living sprites stays visible. Null hides them all, which the death
// sequence uses; the death sprite itself is left for the caller to handle.
void Soldier::show(mySeparateImage* shown) {
  for (mySeparateImage* sprite : {imageStop.get(), imageRun.get(), imageFire.get()}) {
    if (sprite) sprite->setVisible(sprite == shown);
  }
}

// Dividing by 2 to the power 32 maps a 32-bit draw below 1: 2147483648 becomes 0.5.
double Soldier::randomUnit() {
  WARWorld* world = this->world();
  if (!world) return 0;
  return static_cast<double>(world->Random()()) / 4294967296.0;
}

// `needTile` is switched before `SetCurrentTile` in both directions, because that flag decides
// whether the soldier may hold a cell. Going in, the watch ends before the cell is given up;
// coming out, the cell is taken before the watch starts again.
void Soldier::setBunkered(bool inside) {
  bunkered_ = inside;
  // Inside, nothing may put the soldier back into a cell.
  needTile = !inside;
  if (inside) {
    EchoOFF();
    SetCurrentTile(GetCenterPoint());
    if (dynamic_cast<myLayer*>(parent())) removeFromParent();
    return;
  }
  // The holder is forgotten first. The soldier joins the world only when it has no parent, so one
  // that still hangs in a layer is not added a second time.
  ownerUnit = nullptr;
  if (!parent()) {
    if (WARWorld* world = this->world()) {
      world->AddObject(std::static_pointer_cast<myUnit>(shared_from_this()));
    }
  }
  SetCurrentTile(GetCenterPoint());
  EchoON();
}

void Soldier::ClickOn(myUnit* tapped) {
  WARUnit::ClickOn(tapped);
  if (!tapped || tapped->IdCommand != IdCommand || !m_ready() || !tapped->m_ready()) return;
  const Defence* tower = garrisonTower(tapped);
  // Workers are kept out of towers here, while the carrier test below lets them board.
  if (tower && tower->GetFreePlaces() > 0 && !UnitKinds::Facts(toString()).isWorker) {
    AddOrder(tapped, Order::BUNKER);
  }
  if (const SoldierCarrier* holder = carrier(tapped); holder && holder->GetFreePlaces() > 0) {
    AddOrder(tapped, Order::BUNKER);
  }
}

void Soldier::Select(int32_t group) {
  WARUnit::Select(group);
  PlaySound(sYes_sir);
}

void Soldier::OnCreate() {
  WARUnit::OnCreate();
  // The stop sprite has one frame per heading, so its frame count gives the number of headings.
  // The fallback of 8 also keeps the division below from dividing by zero.
  int32_t directions = imageStop ? imageStop->numFrames() : kDirections;
  if (directions <= 0) directions = kDirections;
  if (imageStop) {
    imageStop->ShowIndex(0);
    addChild(imageStop);
  }
  // Frames per heading are derived from the sprite's size: 136 run frames over 8 headings give 17.
  // A kind without one of these sprites keeps the default from the header.
  for (auto [sprite, perHeading] :
       {std::pair{&imageFire, &framePerFire}, std::pair{&imageRun, &framePerMove},
        std::pair{&imageDead, &framePerDead}}) {
    if (!*sprite) continue;
    (*sprite)->ShowIndex(0);
    (*sprite)->setVisible(false);
    addChild(*sprite);
    *perHeading = (*sprite)->numFrames() / directions;
  }
}

void Soldier::Reset() {
  WARUnit::Reset();
  bunkered_ = false;
  needTile = true;
  Weight = kSoldierWeight;
  ClearMoveAroundPoints();
  show(imageStop.get());
  if (imageDead) {
    imageDead->ShowIndex(0);
    imageDead->setVisible(false);
  }
  // The value -1 marks a death sequence that has not begun; `dying` picks its first frame when it
  // sees it.
  indexDead = -1;
  ExplosionDead = false;
}

bool Soldier::TurnFactory(double) {
  if (imageStop) {
    imageStop->ShowIndex(kFactoryHeading);
    imageStop->setVisible(false);
  }
  if (circle) circle->setVisible(false);
  if (!imageRun) return false;
  imageRun->ShowIndex(kFactoryHeading * framePerMove);
  imageRun->setVisible(true);
  // Tells whether the run sprite really stands on the factory heading: with 17 frames per heading
  // that is frame 85, and frame 0 counts as failure.
  return imageRun->currentFrame() != 0;
}

void Soldier::RunFromFactory(int32_t index) {
  if (imageStop) imageStop->setVisible(false);
  if (!imageRun) return;
  imageRun->setVisible(true);
  // `index` is an offset within the factory heading and is not wrapped here, so the caller has to
  // keep it below `framePerMove`.
  imageRun->ShowIndex(kFactoryHeading * framePerMove + index);
}

void Soldier::AddOrderUser(UnitHandle target, int32_t code, std::optional<myPoint> point) {
  // The walk that `board` queues goes through `AddOrder` instead, so it does not cancel its own
  // boarding order.
  if (code == Order::MOVE) OrderRemove(Order::BUNKER);
  WARUnit::AddOrderUser(target, code, point);
}

void Soldier::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // This gate also makes the death roll happen once: after the first DEAD is stored, later ones
  // stop here.
  if (bunkered_ || OrderExist(Order::DEAD)) return;
  switch (code) {
    case Order::BUNKER:
      OrderRemove(Order::FIRE);
      removeMoves();
      break;
    case Order::FIRE:
      removeMoves();
      OrderRemove(Order::FIRE);
      ClearMoveAroundPoints();
      break;
    case Order::MOVE:
    case Order::FIREMOVE:
      // A move that cannot be planned is dropped before it reaches the list. A move without a
      // point skips planning and is stored as it is.
      if (point && !queueMove(code, point)) return;
      break;
    case Order::MOVEAROUND:
      show(imageRun.get());
      break;
    default:
      break;
  }
  WARUnit::AddOrder(target, code, point, net);
  if (code == Order::DEAD && OrderExist(Order::DEAD)) rollDeath();
}

// Only a death the list kept is rolled: a refused one would play a sound for nothing.
void Soldier::rollDeath() {
  // The number is drawn before the sound is checked, so a death takes two draws from the world's
  // generator whether or not the kind has a death sound.
  if (randomUnit() > kDeathSoundChance && sDeath >= 0) PlaySound(sDeath);
  if (randomUnit() > kExplosionChance) ExplosionDead = true;
}

void Soldier::removeMoves() {
  for (int32_t code : {Order::MOVE, Order::MOVE2, Order::FIREMOVE, Order::MOVEAROUND}) {
    OrderRemove(code);
  }
}

// Drops the old path, then settles the goal. A goal cell that is taken but holds no units is
// swapped for a free one, and `point` is changed so that the stored order aims there too. A cell
// taken by units keeps the goal, and a missing cell refuses the move.
bool Soldier::queueMove(int32_t, std::optional<myPoint>& point) {
  ClearMoveAroundPoints();
  WARWorld* world = this->world();
  Ground* ground = world ? world->ground() : nullptr;
  if (!ground) return false;
  const int32_t column = point->tX(), row = point->tY();
  if (!ground->IsEmptyBox(column, row)) {
    const Cell* cell = ground->getTyle(column, row);
    if (!cell) return false;
    if (cell->unit_array.empty()) {
      const std::optional<myPoint> free =
          ground->FirstEmptyBox(saturatingInt(point->x), saturatingInt(point->y));
      if (!free) return false;
      point = free;
    }
  }
  if (!planPath(*point)) return false;
  show(imageRun.get());
  return true;
}

// Needs a world with a ground, which `queueMove` has checked. The search starts from a free cell
// when the soldier's own is taken, as it may be by the soldier itself. A path found is stored and
// its last node inserted as the first waypoint order.
bool Soldier::planPath(const myPoint& destination) {
  Ground* ground = world()->ground();
  myPoint start = GetCenterPoint();
  if (!ground->IsEmptyBox(start.tX(), start.tY())) {
    if (auto free = ground->FirstEmptyBox(saturatingInt(start.x), saturatingInt(start.y))) {
      start = *free;
    }
  }
  myPoint end = destination;
  std::optional<std::vector<Node>> path;
  try {
    path = ground->GetPath(start, end);
  } catch (const std::exception& error) {
    platform::Log::error("unit " + std::to_string(ItemIndex()) +
                         ": path search failed: " + error.what());
    // In a replay a failed search takes the unit off the map; otherwise it goes on as if no path
    // had been found.
    if (WARWorld::GameType() == myGameType::GAME_REPLAY) removeFromGame();
  }
  // Without a path just the walking orders go, so an attack or a boarding stays queued. An empty
  // path, handled next, clears the whole list.
  if (!path) {
    for (int32_t code : {Order::FIREMOVE, Order::MOVE, Order::MOVE2, Order::MOVEAROUND}) {
      OrderRemove(code);
    }
    return false;
  }
  if (path->empty()) {
    RemoveAllOrders();
    return false;
  }
  moveArroundPoints = std::move(path);
  // The waypoint being walked to stays at the back of the list until it is reached. This copy lets
  // `PopMoveAround` compare a detour with it.
  lastMoveAround = myPoint(moveArroundPoints->back().x, moveArroundPoints->back().y);
  InsertOrder(this, Order::MOVEAROUND, lastMoveAround);
  return true;
}

void Soldier::Appeared() {
  WARUnit::Appeared();
  if (imageRun) imageRun->Update();
}

bool Soldier::Do(Order& order) {
  switch (order._type) {
    case Order::MOVE:
    case Order::MOVEAROUND:
    case Order::FIREMOVE:
      return walk(order);
    case Order::FIRE:
      return attack(order);
    case Order::BUNKER:
      return board(order);
    case Order::DONE:
      return done(order);
    case Order::DEAD:
      return dying();
    case Order::CRUSH:
      return crushed();
    case Order::FROZEN:
      return !everyNTicks(EventTime, kFrozenPeriod);
    default:
      return WARUnit::Do(order);
  }
}

bool Soldier::walk(Order& order) {
  if (!everyNTicks(EventTime, Speed)) return true;
  if (!order._point) return false;
  const myPoint point = *order._point;
  const double angle = angleFrom(point, GetCenterPoint());
  // The stop sprite turns even while hidden, because `Direction` reads the heading from it.
  // Heading 3 with step 5 and 17 frames per heading then shows run frame 3 * 17 + 5 = 56.
  if (imageStop) imageStop->ShowAngle(angle);
  if (imageRun && !imageRun->visible()) show(imageRun.get());
  indexRun = nextStep(indexRun, framePerMove);
  if (imageRun) imageRun->ShowIndex(Direction() * framePerMove + indexRun);
  return MoveAngle(collisionLayer, angle, point, order._type);
}

// The order ends at the tower, whether the tower takes the soldier in or is full.
bool Soldier::board(const Order& order) {
  if (!everyNTicks(EventTime, Speed)) return true;
  myUnit* holder = order._atom.get();
  if (!holder) return false;
  if (LengtTo(*holder) < bunker_distance) {
    if (Defence* tower = garrisonTower(holder)) {
      tower->AddSoldier(*this);
    } else if (SoldierCarrier* other = carrier(holder)) {
      other->AddSoldier(*this);
    }
    return false;
  }
  // One move is queued at a time. When it ends before the soldier is near enough, the next aims at
  // the holder's centre of that moment, so a moving holder is followed.
  if (!OrderExist(Order::MOVE)) AddOrder(this, Order::MOVE, holder->GetCenterPoint());
  return true;
}

bool Soldier::attack(Order& order) {
  if (!everyNTicks(EventTime, AttackSpeed)) return true;
  if (Dead()) return false;
  myUnit* target = order._atom.get();
  // The handle no longer leads to a unit: the soldier stands and looks for a new target, unless
  // such a search is already queued.
  if (!target) {
    show(imageStop.get());
    if (!OrderExist(Order::FINDANDATTACKMIN)) AddOrder(nullptr, Order::FINDANDATTACKMIN);
    return false;
  }
  const myPoint point = target->GetCenterPoint();
  if (target->Dead()) {
    show(imageStop.get());
    OrderRemove(Order::FIREMOVE);
    nextTarget(point);
    return false;
  }
  // Reach is measured to the target's edge: a distance of 130 to a target of radius 30 gives 100,
  // which an `AttackDistance` of 100 still covers.
  const int32_t reach = saturatingInt(LengtTo(*target) - saturatingInt(target->Radius()));
  if (reach <= AttackDistance) return attackInReach(*target);
  chase(point);
  return true;
}

// The orders queued here replace the running FIRE, which then ends without removing them.
void Soldier::nextTarget(const myPoint& where) {
  WARWorld* world = this->world();
  // The search is centred on the place of the fallen target, not on the soldier, so the fight goes
  // on around that spot.
  myUnit* next =
      world ? world->GetFirstEnemyP(IdCommand, where, minimalRadius, damageDestination, TypeArmor())
            : nullptr;
  if (next) {
    AddOrder(next, Order::FIRE, next->GetCenterPoint());
  } else if (!OrderExist(Order::FINDANDATTACKMIN)) {
    AddOrder(nullptr, Order::FINDANDATTACKMIN);
  }
}

bool Soldier::attackInReach(myUnit& target) {
  // All walking ends first, or the soldier would go on moving while it strikes.
  for (int32_t code : {Order::MOVE, Order::MOVEAROUND, Order::FIREMOVE}) OrderRemove(code);
  ClearMoveAroundPoints();
  show(imageFire.get());
  if (imageStop) imageStop->ShowAngle(angleFrom(target.GetCenterPoint(), GetCenterPoint()));
  // The step advances before the blow. Starting from 0 with 17 frames, the first call passes step
  // 1 to `Fire` and the next step 1 comes 17 calls later.
  indexFire = nextStep(indexFire, framePerFire);
  if (imageFire) imageFire->ShowIndex(Direction() * framePerFire + indexFire);
  Fire(target, indexFire);
  return true;
}

void Soldier::chase(const myPoint& point) {
  show(imageRun.get());
  // A running chase keeps the point it was planned for; a new path towards the target is planned
  // only after that order has ended. FIRE stays queued meanwhile and checks the reach again.
  if (OrderExist(Order::FIREMOVE)) return;
  OrderRemove(Order::MOVE);
  AddOrder(this, Order::FIREMOVE, point);
}

void Soldier::Fire(myUnit& target, int32_t) {
  if (sFire >= 0 && OnScreen()) PlaySound(sFire);
  // There may be no current cell, for instance inside a tower, and then nobody is told.
  if (auto* cell = dynamic_cast<Cell*>(currentTile())) cell->fire(*this);
  if (IdCommand != kLocalSide && target.IdCommand == kLocalSide) {
    if (WARWorld* world = this->world()) world->UpdateFog(this, IdCommand);
  }
}

bool Soldier::done(Order& order) {
  // With another move waiting the run sprite stays up, which avoids a flash of the stop sprite
  // between two walks.
  if (!OrderExist(Order::MOVE) && stopWhenDoneImage) show(imageStop.get());
  return WARUnit::Do(order);
}

// An exploding soldier, or one without a death sprite, leaves the map at once. Others play one
// heading's death frames, counted by `indexDead`, and leave after the last.
bool Soldier::dying() {
  if (ExplosionDead) {
    removeFromGame();
    return false;
  }
  if (circle) circle->setVisible(false);
  if (!imageDead) {
    removeFromGame();
    return false;
  }
  if (!everyNTicks(EventTime, Speed * kDeathStepFactor)) return true;
  for (int32_t code :
       {Order::MOVE, Order::FIREMOVE, Order::FIRE, Order::MOVEAROUND, Order::FINDANDATTACK}) {
    OrderRemove(code);
  }
  if (indexDead == -1) {
    imageDead->ShowIndex(Direction() * framePerDead);
    indexDead = 0;
  }
  // A sprite that cannot advance ends the sequence early. With 14 frames per heading, 13 steps
  // return true and the 14th cleans up.
  if (!imageDead->Next()) {
    removeFromGame();
    return false;
  }
  show(nullptr);
  imageDead->setVisible(true);
  if (++indexDead < framePerDead) return true;
  RemoveAllOrders();
  imageDead->setVisible(false);
  if (circle) circle->setVisible(true);
  setVisible(false);
  removeFromGame();
  return false;
}

bool Soldier::crushed() {
  for (int32_t code : {Order::MOVE, Order::FIREMOVE, Order::FIRE, Order::MOVEAROUND}) {
    OrderRemove(code);
  }
  // The crush becomes an ordinary death, so the sound and explosion rolls apply to it as well.
  AddOrder(this, Order::DEAD);
  return false;
}

bool Soldier::Crush(myUnit& mover) {
  // Half the mover's weight has to exceed the soldier's. Against 100, a machine of 1000 crushes
  // since 500 is more, while another soldier has only 50.
  if (!isEnemy(mover) || mover.Weight / 2.0 <= Weight) return false;
  if (!OrderExist(Order::CRUSH)) AddOrder(this, Order::CRUSH);
  PlaySound(SoundIds::S_units_crush);
  return true;
}

void Soldier::Dispose() {
  for (int32_t code : {Order::MOVE, Order::MOVE2, Order::FIREMOVE}) OrderRemove(code);
  imageStop.reset();
  imageRun.reset();
  imageFire.reset();
  imageDead.reset();
  WARUnit::Dispose();
}

// `MoveDone` drops the back of the list when the detour ends, so a waypoint still wanted has to be
// there twice. Walking to B in [A, B], a far detour makes it [A, B, B] and B is visited
// afterwards; a near one leaves [A, B] and the soldier goes on to A.
void Soldier::PopMoveAround(const myPoint& detour) {
  if (!moveArroundPoints || moveArroundPoints->size() <= 1 || !lastMoveAround) return;
  if (Length2P(detour, *lastMoveAround) > kDetourKeepsWaypoint) {
    moveArroundPoints->emplace_back(saturatingInt(lastMoveAround->x),
                                    saturatingInt(lastMoveAround->y));
  }
  lastMoveAround.reset();
}

// The waypoint just reached is the last of the pending ones; the next is the one before it.
bool Soldier::MoveDone(int32_t code, const myPoint& end) {
  if (code != Order::MOVEAROUND || !moveArroundPoints || moveArroundPoints->empty()) {
    return WARUnit::MoveDone(code, end);
  }
  // The single entry left is the one just reached, so the chain is over.
  if (moveArroundPoints->size() <= 1) return false;
  moveArroundPoints->pop_back();
  lastMoveAround = myPoint(moveArroundPoints->back().x, moveArroundPoints->back().y);
  InsertOrder(this, Order::MOVEAROUND, lastMoveAround);
  return true;
}

std::string Soldier::SaveAdditionalData() {
  using SaveFields::Field;
  std::string text = WARUnit::SaveAdditionalData() + Field("heading", Direction()) +
                     Field("steps", SaveFields::Triple({indexRun, indexFire, indexDead}));
  // The fields from here on are written only when they differ from the plain state, which keeps
  // ordinary saves short.
  if (moveArroundPoints) text += Field("path", SaveFields::Path(*moveArroundPoints));
  if (ExplosionDead) text += Field("explodes", 1);
  if (!stopWhenDoneImage) text += Field("keepsRunning", 1);
  return text;
}

void Soldier::RestoreAdditionalData(const pugi::xml_node& element) {
  WARUnit::RestoreAdditionalData(element);
  if (!ExactSave(element)) return;
  int32_t heading = Direction();
  SaveFields::Read(element, "heading", heading);
  if (const auto steps = SaveFields::ReadTriple(element, "steps")) {
    indexRun = (*steps)[0];
    indexFire = (*steps)[1];
    indexDead = (*steps)[2];
  }
  // The saved heading goes to the stop sprite and is also the base for the other sprites' frames.
  // The frame counts must be known by now, so `OnCreate` has to run before this.
  if (imageStop) imageStop->ShowIndex(heading);
  if (imageRun) imageRun->ShowIndex(heading * framePerMove + indexRun);
  if (imageFire) imageFire->ShowIndex(heading * framePerFire + indexFire);
  if (imageDead && indexDead >= 0) imageDead->ShowIndex(heading * framePerDead + indexDead);
  if (auto path = SaveFields::ReadPath(element, "path")) moveArroundPoints = std::move(*path);
  SaveFields::Read(element, "explodes", ExplosionDead);
  // Starts as false because the field is saved only for units that keep running.
  bool keepsRunning = false;
  SaveFields::Read(element, "keepsRunning", keepsRunning);
  stopWhenDoneImage = !keepsRunning;
}

/*
 * Drives a worker through its cycle: take a target, strike it, carry the load home and look for
 * the next target. AddOrder prepares an attack through aimAt, which sets the kind of work; Fire
 * picks the stroke by that kind and fills wood or gold. A trip home ends in unload, which books
 * the load and queues the next work. The search for trees goes from findWork, near the worker, to
 * searchMap, over the whole map. These steps share workTarget, the load, the mine, the home castle
 * and the reservation that a tree holds in busy.
 */
#include "Units/WorkerUnit.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "Engine/Ledger.h"
#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldRandom.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Engine/mySeparateImage.h"
#include "Primitives/Building.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Miner.h"
#include "Units/Nature/Tiberium.h"
#include "Units/UnitKinds.h"
#include "Units/UnitSettings.h"
#include "platform/Log.h"

namespace {

using M = MemoryManager;

// Move voices and taps are limited to this side, and in Idle it is the side that does not look for
// work by itself.
constexpr int32_t kLocalSide = 1;
constexpr int32_t kBodyOffset = 10;
constexpr int32_t kBodySize = 20;
constexpr int32_t kSpeed = 2;
constexpr double kSpeedStep = 5;
constexpr int32_t kReach = 40;
// A near search takes only trees closer than this.
constexpr double kNearTrees = 90;
// The global search weighs a tree's wood by its distance in these steps.
constexpr double kDistanceStep = 200;
// A computer worker without a work kind takes gold above this draw.
constexpr double kGoldChance = 0.7;
// A finished own building below this health per cent gets repaired.
constexpr double kRepairBelow = 99;
constexpr double kRepairStep = 10;
// Done repairing, the worker steps this far up and left.
constexpr double kStepAside = 50;

// The nearest of the objects to `from`; of equal distances the first.
myUnit* nearest(const myUnit& from, const std::vector<myUnit*>& objects) {
  myUnit* best = nullptr;
  double bestLength = 0;
  for (myUnit* unit : objects) {
    const double length = from.LengtTo(*unit);
    // The strict comparison keeps the first of equals; an empty list leaves null.
    if (!best || length < bestLength) {
      best = unit;
      bestLength = length;
    }
  }
  return best;
}

// The tree a walk over the world's tree list in order would pick: of the trees `value` gives a
// value above `floor`, the highest, of equal values the first in the list. The trees come from the
// layer's index nearest first, until `ceiling(reach)`, the highest value of a tree `reach` or more
// from `centre`, can neither beat nor tie the best.
template <class Value, class Ceiling>
Tiberium* bestTree(const WARWorld& world, const myPoint& centre, double floor, Value value,
                   Ceiling ceiling) {
  const myLayer* layer = world.layerOf(WARWorld::LAYER1);
  if (!layer) return nullptr;
  // Holds all trees that share the best value so far, because the index yields them by distance
  // while ties are settled by the order of the world's list.
  std::vector<Tiberium*> best;
  double bestValue = floor;
  layer->forEachTreeOutward(
      centre,
      [&](myUnit& unit) {
        auto* tree = dynamic_cast<Tiberium*>(&unit);
        if (!tree) return;
        const std::optional<double> worth = value(*tree);
        // The floor itself does not qualify: with floor 0 a tree worth 0 is refused while the list
        // is empty. After that a tree worth 5 is taken, another worth 5 joins it, and one worth 7
        // replaces both.
        if (!worth || *worth < bestValue || (*worth == bestValue && best.empty())) return;
        if (*worth > bestValue) best.clear();
        bestValue = *worth;
        best.push_back(tree);
      },
      // A pixel off the reach, for a length rounded below the true distance.
      [&](double reach) {
        const double most = ceiling(std::max(reach - 1, 0.0));
        // The search goes on while a tie is still possible, since a farther tree of equal value
        // may stand earlier in the list. With a floor of -90 and the negated reach as ceiling it
        // ends at reach 91, where the most is -90.
        return most > floor && most >= bestValue;
      });
  if (best.size() < 2) return best.empty() ? nullptr : best.front();
  for (myUnit* unit : world.rudaList)
    if (std::find(best.begin(), best.end(), unit) != best.end())
      return static_cast<Tiberium*>(unit);
  return best.front();
}

// A saved whole number, when the attribute is present; a bad one is logged and ignored.
bool readNumber(const pugi::xml_node& element, const char* name, int32_t& out) {
  const pugi::xml_attribute attribute = element.attribute(name);
  // The result tells whether the attribute was there, not whether it was good: a bad number also
  // returns true and leaves the output as it was.
  if (!attribute) return false;
  const std::string_view text = attribute.value();
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parser stops at the first character that does not fit, so "12x" yields 12 without an
  // error, and only the test of the end rejects it.
  if (error != std::errc() || end != text.data() + text.size()) {
    platform::Log::warning(std::string("saved worker: ") + name + " is not a number: \"" +
                           std::string(text) + "\"");
    return true;
  }
  out = value;
  return true;
}

}  // namespace

WorkerUnit::WorkerUnit(const WorkerData& data, int32_t x, int32_t y, int32_t side, std::string guid)
    : Soldier(x, y, kBodyOffset, kBodyOffset, kBodySize, kBodySize, side, std::move(guid),
              UnitSettings::GetHealth(side, data.code)),
      data_(data) {
  Speed = kSpeed;
  SpeedStep = kSpeedStep;
  AttackDistance = kReach;
  ObjectCache = true;
  sYes_sir = data.soundWhat;
  soundMoveOut = data.soundMove;
  sReady = data.soundReady;
  if (data.soundDeath >= 0) sDeath = data.soundDeath;
  run = data.run();
  rung = data.runGold();
  runw = data.runWood();
  // From here on imageRun shares one of the three walking sprites, and swapRun changes which one.
  imageRun = run;
  imageStop = data.stop();
  imageFire = data.fire();
  imageDead = data.death();
}

void WorkerUnit::OnCreate() {
  Soldier::OnCreate();
  for (const auto& sprite : {rung, runw}) {
    // The sprite in use is skipped, since hiding it would leave the worker without its walking
    // picture.
    if (!sprite || sprite == imageRun) continue;
    sprite->ShowIndex(0);
    sprite->setVisible(false);
    addChild(sprite);
  }
  AttackSpeed = kAttackSpeed;
  if (circle) circle->setPosition(circle->x() + data_.ringX, circle->y() + data_.ringY);
}

void WorkerUnit::Reset() {
  stopWhenDoneImage = true;
  home = nullptr;
  // Comes before the base reset, so that the base already finds the sprite without a load in
  // imageRun.
  swapRun(run);
  Soldier::Reset();
  idleFlag = 0;
  homeFirst_ = false;
  resumeGold_ = false;
}

void WorkerUnit::Dispose() {
  run.reset();
  rung.reset();
  runw.reset();
  Soldier::Dispose();
}

// True in an online game for a worker of another side. The wood and gold strokes, and the return
// to the mine in unload, then queue no follow-up order.
bool WorkerUnit::remote() const {
  return PlayOnline && IdCommand != kLocalSide;
}

// --- Queuing ---

void WorkerUnit::AddOrderUser(UnitHandle target, int32_t code, std::optional<myPoint> point) {
  // The flag is up only during the base call; moveVoice uses it to tell the player's orders from
  // the worker's own.
  userOrder = true;
  Soldier::AddOrderUser(target, code, point);
  userOrder = false;
}

void WorkerUnit::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // An order of any kind starts the idle wait anew.
  idleFlag = 0;
  switch (code) {
    case Order::FIRE:
      // On false, aimAt has already queued a search in place of this order.
      if (!aimAt(target.get())) return;
      break;
    case Order::HOMETIBERIUM:
      setOffHome();
      return;
    default:
      break;
  }
  Soldier::AddOrder(target, code, point, net);
}

// Prepares the worker for a new target and returns whether the attack order may be queued. The
// trip home is cancelled, but the load stays in hand.
bool WorkerUnit::aimAt(myUnit* target) {
  OrderRemove(Order::HOMETIBERIUM);
  if (auto* tree = dynamic_cast<Tiberium*>(target)) {
    workTarget = cWOOD;
    moveVoice();
    if (reservedByOther(*tree)) {
      // The work kind is already wood here, so findWork looks for another tree and not for a mine.
      AddOrder(this, Order::FINDTIBERIUM);
      return false;
    }
    tree->busy = this;
    return true;
  }
  if (auto* mine = dynamic_cast<Miner*>(target)) {
    moveVoice();
    miner = mine;
    workTarget = cGOLD;
    return true;
  }
  // With no work kind, Fire sends the strokes to buildStroke.
  workTarget = cNOTHING;
  if (target && target->IdCommand == kLocalSide && target->isBuilding()) {
    PlaySound(data_.soundBuild);
  }
  return true;
}

void WorkerUnit::moveVoice() {
  if (userOrder && IdCommand == kLocalSide && OnScreen()) PlaySound(data_.soundMove);
}

bool WorkerUnit::reservedByOther(const Tiberium& tree) const {
  const myUnit* holder = tree.busy.get();
  return holder && holder != this;
}

// Without a castle to go to, the worker stands with its load.
void WorkerUnit::setOffHome() {
  if (workTarget == cWOOD) swapRun(runw);
  if (workTarget == cGOLD) swapRun(rung);
  if (imageRun) imageRun->setVisible(true);
  stopWhenDoneImage = false;
  OrderRemove(Order::FIRE);
  if (imageFire) imageFire->setVisible(false);
  // A dead castle is forgotten first, so that the search below can choose another.
  if (const myUnit* castle = home.get(); castle && castle->Dead()) home = nullptr;
  // A known mine chooses the castle anew on each trip and replaces the present home; the nearest
  // castle serves only when that gives none.
  if (Miner* mine = miner.get()) home = mine->GetBestCastl(IdCommand);
  if (!home.get()) home = nearestCastle();
  myUnit* castle = home.get();
  if (!castle) return;
  AddOrder(castle, Order::MOVE, castle->GetCenterPoint());
  // Goes straight to the base: this class's own AddOrder would lead back into this method without
  // end.
  Soldier::AddOrder(this, Order::HOMETIBERIUM);
}

myUnit* WorkerUnit::nearestCastle() const {
  const WARWorld* world = this->world();
  return world ? nearest(*this, world->GetUnitsTypeCMD(data_.castle, IdCommand)) : nullptr;
}

void WorkerUnit::swapRun(const std::shared_ptr<mySeparateImage>& sprite) {
  if (!sprite || sprite == imageRun) return;
  // The frame and the visibility pass to the new sprite, so the walk goes on without a jump and a
  // hidden worker image stays hidden.
  const int frame = imageRun ? imageRun->currentFrame() : 0;
  const bool shown = imageRun && imageRun->visible();
  if (imageRun) imageRun->setVisible(false);
  imageRun = sprite;
  imageRun->ShowIndex(frame);
  imageRun->setVisible(shown);
  addChild(imageRun);
}

// Clears the load and the work kind along with the orders, so a caller that needs the load must
// save it first, as clearForSearch does.
void WorkerUnit::RemoveAllOrders() {
  Soldier::RemoveAllOrders();
  wood = 0;
  gold = 0;
  workTarget = cNOTHING;
  miner = nullptr;
  home = nullptr;
  keepLoad_ = false;
}

// Clears the orders but saves the load of a worker whose tree ran out before the load was full.
// The flag is raised again because RemoveAllOrders lowers it, and a near search that fails is
// followed by a second clearing in searchMap.
void WorkerUnit::clearForSearch() {
  const bool keep = keepLoad_;
  const int32_t keptWood = wood;
  const int32_t keptGold = gold;
  RemoveAllOrders();
  if (!keep) return;
  wood = keptWood;
  gold = keptGold;
  keepLoad_ = true;
}

// --- The cycle ---

bool WorkerUnit::Do(Order& order) {
  switch (order._type) {
    case Order::HOMETIBERIUM:
      return carryHome();
    case Order::FINDTIBERIUM:
      return findWork();
    case Order::FINDTIBERIUMGLOBAL:
      return searchMap();
    default:
      return Soldier::Do(order);
  }
}

// A move of the player only delays the trip home.
bool WorkerUnit::carryHome() {
  if (!everyNTicks(EventTime, Speed)) return true;
  if (const myUnit* castle = home.get(); castle && castle->Dead()) home = nullptr;
  myUnit* castle = home.get();
  if (!castle) return false;
  // At a length of 65 a Peasant unloads, since its limit is 69, while a Worker walks on until it
  // is closer than 60.
  if (LengtTo(*castle) < data_.minDistanceToLoad) {
    unload();
    return false;
  }
  if (!OrderExist(Order::MOVE)) AddOrder(castle, Order::MOVE, castle->GetCenterPoint());
  return true;
}

void WorkerUnit::unload() {
  swapRun(run);
  if (imageRun) imageRun->setVisible(true);
  stopWhenDoneImage = true;
  Ledger* book = ledger();
  // The load is set to zero even when there is no ledger to book it in.
  if (wood > 0) {
    if (book) book->Increase(wood, Ledger::PWood, IdCommand);
    wood = 0;
  }
  if (gold > 0) {
    if (book) book->Increase(gold, Ledger::PGold, IdCommand);
    gold = 0;
  }
  // Read and cleared at once, so it applies to a single trip.
  const bool resume = resumeGold_;
  resumeGold_ = false;
  if (workTarget == cWOOD) {
    AddOrder(this, Order::FINDTIBERIUM);
  } else if (workTarget == cGOLD) {
    Miner* mine = miner.get();
    if (mine && !mine->Dead()) {
      if (!remote()) AddOrder(mine, Order::FIRE, mine->GetCenterPoint());
    } else if (!mine && resume) {
      AddOrder(this, Order::FINDTIBERIUM);
    }
  }
}

bool WorkerUnit::findWork() {
  // A restored load goes home before any search; unload then queues the next work.
  if (homeFirst_) {
    homeFirst_ = false;
    AddOrder(this, Order::HOMETIBERIUM);
    return false;
  }
  if (workTarget == cGOLD && !miner.get()) {
    myUnit* mine = nearestMine();
    // Without a mine the order stays and the search is repeated.
    if (!mine) return true;
    AddOrder(mine, Order::FIRE);
    return false;
  }
  Tiberium* tree = FindTiberium();
  // The tree is chosen before this call, which also wipes the work kind. The attack order below
  // sets it to wood again through aimAt.
  clearForSearch();
  if (tree) {
    AddOrder(tree, Order::FIRE, tree->GetCenterPoint());
    keepLoad_ = false;
  } else {
    AddOrder(this, Order::FINDTIBERIUMGLOBAL);
  }
  return false;
}

myUnit* WorkerUnit::nearestMine() const {
  const WARWorld* world = this->world();
  return world ? nearest(*this, world->GetUnitsType(M::cMiner, true)) : nullptr;
}

Tiberium* WorkerUnit::FindTiberium() const {
  const WARWorld* world = this->world();
  if (!world) return nullptr;
  // The nearest is the highest of the negated lengths.
  return bestTree(
      *world, GetCenterPoint(), -kNearTrees,
      [this](const Tiberium& tree) -> std::optional<double> {
        // A near search takes only untouched trees that no other worker holds. Lengths of 60 and
        // 80 give -60 and -80, so the nearer wins; a length of 90 gives -90, which is not above
        // the floor.
        if (tree.tiberiumHealth != Tiberium::MaxHealthTiberium || reservedByOther(tree))
          return std::nullopt;
        return -LengtTo(tree);
      },
      [](double reach) { return -reach; });
}

// A tree with no wood left scores 0 and is never chosen.
bool WorkerUnit::searchMap() {
  if (!everyNTicks(EventTime, Speed) || OrderExist(Order::MOVE2)) return true;
  const WARWorld* world = this->world();
  if (!world) return true;
  Tiberium* best = bestTree(
      *world, GetCenterPoint(), 0,
      [this](const Tiberium& tree) -> std::optional<double> {
        if (reservedByOther(tree)) return std::nullopt;
        double length = LengtTo(tree);
        // Avoids a division by zero when the worker stands on the tree's centre.
        if (length == 0) length = 1;
        // A stock of 100 scores 100 at a length of 200 and 50 at 400; a stock of 30 at a length of
        // 50 scores 120 and beats both.
        return tree.tiberiumHealth / (length / kDistanceStep);
      },
      // Below a pixel away a tree may score any height.
      [](double reach) {
        // The largest stock at this reach bounds the score of all trees farther out, which lets
        // the search stop early.
        return reach > 0 ? Tiberium::LargestStock / (reach / kDistanceStep)
                         : std::numeric_limits<double>::infinity();
      });
  if (!best) return true;
  clearForSearch();
  AddOrder(best, Order::FIRE);
  keepLoad_ = false;
  return false;
}

// --- Strokes ---

void WorkerUnit::Fire(myUnit& target, int32_t indexFire) {
  // The attack counts as a stroke at this one step only, while repairStep below runs on each call.
  if (indexFire == kStrokeStep) {
    switch (workTarget) {
      case cWOOD:
        woodStroke(target);
        break;
      case cGOLD:
        goldStroke(target);
        // Gold work ends here, without the repair step and the base's attack.
        return;
      default:
        buildStroke(target);
        break;
    }
  }
  repairStep(target);
  Soldier::Fire(target, indexFire);
}

void WorkerUnit::woodStroke(myUnit& target) {
  // The wood is counted before the damage, so the stroke that finishes the tree still pays.
  wood += woodPerFire;
  if (target.DamageDistance(toString(), 0)) {
    release(target);
    if (!remote()) {
      // The load is not full yet, so it must survive the clearing of orders in the search for the
      // next tree.
      keepLoad_ = true;
      AddOrder(this, Order::FINDTIBERIUM);
    }
    return;
  }
  // A load of exactly woodMax still takes one more stroke.
  if (wood > woodMax) {
    release(target);
    if (!remote()) AddOrder(this, Order::HOMETIBERIUM);
  }
  if (OnScreen()) PlaySound(data_.soundChop);
}

void WorkerUnit::release(myUnit& target) {
  auto* tree = dynamic_cast<Tiberium*>(&target);
  // A reservation held by another worker is left alone.
  if (tree && !reservedByOther(*tree)) tree->busy = nullptr;
}

// The mine never pays for the stroke: the gold is the worker's.
void WorkerUnit::goldStroke(myUnit& target) {
  gold += goldPerFire;
  target.DamageDistance(toString(), 0);
  // One stroke makes a whole load, so the worker turns home at once.
  if (!remote()) AddOrder(this, Order::HOMETIBERIUM);
}

// A building takes a paid construction or repair step instead of damage.
void WorkerUnit::buildStroke(myUnit& target) {
  if (auto* building = dynamic_cast<Building*>(&target)) {
    building->WorkerStroke(*this);
  } else {
    target.DamageDistance(toString(), 0);
  }
}

void WorkerUnit::repairStep(myUnit& target) {
  if (!target.isBuilding() || !target.m_ready() || target.IdCommand != IdCommand ||
      target.toString() == M::cMiner) {
    return;
  }
  // A building at 98 per cent gets another step, while one at 99 is done and ends the attack
  // order.
  if (target.HealthPercentage() < kRepairBelow) {
    target.AddCurrentHealth(kRepairStep);
    return;
  }
  OrderRemove(Order::FIRE);
  const myPoint centre = GetCenterPoint();
  // From (200, 150) the worker walks to (150, 100).
  AddOrder(this, Order::MOVE, myPoint(centre.x - kStepAside, centre.y - kStepAside));
}

// --- Idle, taps, save ---

void WorkerUnit::Idle() {
  if (!PlayOnline && WARWorld::GameType() != myGameType::GAME_MULTIPLEERVIEW) {
    ++idleFlag;
    if (IdCommand != kLocalSide && idleFlag > kIdleTicks) {
      // The draw is made only for a worker without a work kind: 0.8 gives gold, while 0.7 exactly
      // gives wood.
      if (workTarget == cNOTHING)
        workTarget = worldRandomUnit(world()) > kGoldChance ? cGOLD : cWOOD;
      // Queuing the search also sets idleFlag back to 0, so the next one waits the full time
      // again.
      AddOrder(this, Order::FINDTIBERIUM);
    }
  }
  Soldier::Idle();
}

void WorkerUnit::ClickOn(myUnit* tapped) {
  if (tapped && IdCommand == kLocalSide) tapOn(*tapped);
  Soldier::ClickOn(tapped);
}

void WorkerUnit::tapOn(myUnit& tapped) {
  if (tapped.toString() == M::cMiner) {
    AddOrder(&tapped, Order::FIRE, tapped.GetCenterPoint());
    return;
  }
  if (!tapped.isBuilding()) return;
  if (!tapped.m_ready()) {
    // The strokes on an unfinished building reach its WorkerStroke through buildStroke.
    AddOrder(&tapped, Order::FIRE);
    return;
  }
  if (tapped.HealthPercentage() < kRepairBelow) {
    if (data_.repairTapClearsOrders) RemoveAllOrders();
    AddOrder(&tapped, Order::FIRE);
    return;
  }
  if (UnitKinds::Facts(tapped.toString()).isCastle && tapped.IdCommand == IdCommand &&
      home.get() != &tapped) {
    home = &tapped;
    // A tap on a new home castle sends the worker there at once only with more than half a load.
    // Gold is measured against woodMax too.
    if (gold > woodMax / 2.0 || wood > woodMax / 2.0) AddOrder(this, Order::HOMETIBERIUM);
  }
}

std::string WorkerUnit::SaveAdditionalData() {
  using SaveFields::Field;
  std::string text = Soldier::SaveAdditionalData() + " workTarget='" + std::to_string(workTarget) +
                     "' wood='" + std::to_string(wood) + "' gold='" + std::to_string(gold) + "' ";
  // Where it stands in its cycle.
  if (const myUnit* mine = miner.get()) text += Field("mine", mine->ItemIndex());
  if (const myUnit* castle = home.get()) text += Field("home", castle->ItemIndex());
  // The fields from here on are written only when they differ from their resting values.
  if (idleFlag != 0) text += Field("idle", idleFlag);
  if (keepLoad_) text += Field("keepLoad", 1);
  if (homeFirst_) text += Field("homeFirst", 1);
  if (resumeGold_) text += Field("resumeGold", 1);
  return text;
}

// A restored load is carried home first, where a tree search would drop it.
void WorkerUnit::RestoreAdditionalData(const pugi::xml_node& element) {
  Soldier::RestoreAdditionalData(element);
  readNumber(element, "wood", wood);
  readNumber(element, "gold", gold);
  int32_t kind = workTarget;
  // Without a saved work kind the restore ends here and queues no search. A malformed one leaves
  // the present kind and goes on.
  if (!readNumber(element, "workTarget", kind)) return;
  if (kind == cNOTHING || kind == cWOOD || kind == cGOLD) {
    workTarget = kind;
  } else {
    platform::Log::warning("saved worker: unknown work kind " + std::to_string(kind) + " ignored");
  }
  if (ExactSave(element)) {
    restoreCycle(element);
    return;
  }
  // For example, a save with 12 wood and wood work starts with a search, which findWork turns into
  // a trip home; unload books the 12 and queues the real search.
  homeFirst_ = wood > 0 || gold > 0;
  // No mine is restored on this path, so this flag is what lets unload look for one after the gold
  // is delivered.
  resumeGold_ = homeFirst_ && workTarget == cGOLD;
  AddOrder(this, Order::FINDTIBERIUM);
}

void WorkerUnit::restoreCycle(const pugi::xml_node& element) {
  // A saved unit that is not a Miner leaves the worker without a mine.
  if (const std::optional<myUnit*> mine = SaveFields::ReadUnit(world(), element, "mine"))
    miner = dynamic_cast<Miner*>(*mine);
  if (const std::optional<myUnit*> castle = SaveFields::ReadUnit(world(), element, "home"))
    home = *castle;
  SaveFields::Read(element, "idle", idleFlag);
  SaveFields::Read(element, "keepLoad", keepLoad_);
  SaveFields::Read(element, "homeFirst", homeFirst_);
  SaveFields::Read(element, "resumeGold", resumeGold_);
  // The sprite is not saved but worked out from the load and the trip home, so the orders must be
  // back in the queue before this runs.
  if (wood > 0 && workTarget == cWOOD && OrderExist(Order::HOMETIBERIUM)) swapRun(runw);
  if (gold > 0 && workTarget == cGOLD && OrderExist(Order::HOMETIBERIUM)) swapRun(rung);
}

/*
 * Runs the life of a building as a chain of orders, which AddOrder queues and Do hands to one step
 * each. A site rises either by worker strokes, each paying a share of the cost, or by playing its
 * picture by itself; both ways end in OnBuild, which sets the ready flag, shows the finished look
 * and queues BUILDDONE. Placement by the player comes before this, while damage, capture, freezing
 * and sale act on what was built. Saving and restoring must bring back the same shared state: the
 * ready flag, the progress and the rally flag.
 */
#include "Primitives/Building.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include <pugixml.hpp>

#include "Engine/Ground.h"
#include "Engine/Ledger.h"
#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Engine/myRank.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Tiberium.h"
#include "Units/UnitKinds.h"
#include "Units/UnitSettings.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Touch.h"

namespace {

using M = MemoryManager;

constexpr int32_t kLocalSide = 1;
constexpr int32_t kNeutralSide = -1;
constexpr int32_t kCaptureTicks = 25;
// Counted in multiples of Speed, unlike the plain ticks of a capture: with Speed 4 the thaw
// interval is 100 ticks.
constexpr int32_t kThawPeriods = 25;
constexpr double kDefenderRadius = 200;
constexpr int kDefendersCalled = 6;
// All layers but the effects.
constexpr int32_t kDefenderMask = 7;
constexpr int32_t kPlacementMask = 11;
// Neighbours beyond this radius are never looked at, so it must not fall below the distances
// wrongNeighbour compares with, such as AttackDistance.
constexpr double kPlacementRadius = 720;
constexpr double kRallySlack = 10;
constexpr double kNetworkEnemyDistance = 310;
constexpr double kEnemyUnitDistance = 250;
constexpr double kDamagedBelow = 50;
constexpr double kTreeClearance = 90;
constexpr uint32_t kWrongPlaceTint = 0xB00000;
constexpr uint32_t kNoTint = 0xFFFFFF;
constexpr int32_t kFragLook = 3;
constexpr int32_t kCraterLook = 5;
constexpr double kFragOffset = 2.5;

// The shortest text that reads back as the same number, never in exponent form.
std::string decimalText(double value) {
  // Fixed notation can grow long: the largest double has 309 digits and the tiniest ones need over
  // 320 characters with their zeros. The buffer holds both, which is why the error code is not
  // looked at.
  std::array<char, 400> digits{};
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed)
          .ptr;
  return std::string(digits.data(), end);
}

bool parseDecimal(std::string_view text, double& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool isTeamSide(int32_t side) {
  return std::find(myUnit::teams.begin(), myUnit::teams.end(), side) != myUnit::teams.end();
}

}  // namespace

Building::Building(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy,
                   int32_t side, std::string guid, Health health)
    : myUnit(x, y, dx, dy, ddx, ddy, side, std::move(guid), health) {
  needCircle = true;
  mouseEnabled = true;
  needTile = true;
  RadarWarning = true;
  serverNeeded = true;
  VisibleForRadar = true;
  Points = 200;
  setM_ready(false);
  // The list keeps a bare pointer and does not own the building, so each way out has to go through
  // leaveRegistry.
  all_buildings.push_back(this);
}

Building::~Building() {
  // The picture is shared and may outlive the building, while its callback holds a bare `this`.
  if (buildImage) buildImage->RemoveOnComplete();
  leaveRegistry();
}

void Building::ClearCountersForNewGame() {
  all_buildings.clear();
}

void Building::leaveRegistry() {
  auto found = std::find(all_buildings.begin(), all_buildings.end(), this);
  // Not being listed is normal: RemoveFromScene takes the building out before the destructor runs,
  // and ClearCountersForNewGame empties the whole list.
  if (found != all_buildings.end()) all_buildings.erase(found);
}

int32_t Building::GetLayer() const {
  // Only an unfinished site of the local side lies in LAYER3. showFinished counts on this when it
  // moves the building from LAYER3 to whatever this returns once the ready flag is set.
  return m_ready() || IdCommand != kLocalSide ? WARWorld::LAYER2 : WARWorld::LAYER3;
}

int32_t Building::buildFrames() const {
  // Never below 1, so the cost can be divided by it and the last frame index is never negative.
  return buildImage ? std::max(1, buildImage->numFrames()) : 1;
}

// --- Creation and end ---

void Building::OnCreate() {
  myUnit::OnCreate();
  if (!Rank) {
    Rank = std::make_shared<myRank>(IdCommand);
    Rank->setPosition(Rank->x() + _DX / 2 + _DDX, Rank->y() + _DY / 2);
    addChild(Rank);
  }
  if (buildImage) {
    buildImage->ShowIndex(0);
    // Below the ring and the badge, which would vanish under the building otherwise.
    addChildAt(buildImage, 0);
  }
  // The last frame is the finished look: 8 frames give index 7.
  indexReady = buildFrames() - 1;
  colorImage = GetBuildingColor(WARWorld::GetColorForCommandId(IdCommand));
  if (colorImage) {
    // Hidden while the site is unfinished; showFinished brings it out.
    colorImage->setVisible(false);
    addChild(colorImage);
  }
}

void Building::Reset() {
  setM_ready(false);
  if (Rank) Rank->Reset();
  myUnit::Reset();
}

void Building::removePicture(std::shared_ptr<platform::Image>& picture) {
  if (!picture) return;
  picture->removeFromParent();
  picture.reset();
}

void Building::Dispose() {
  if (Rank) Rank->Dispose();
  removePicture(damageImage);
  if (buildImage) {
    // The callback goes first, so that nothing done to the picture afterwards can run OnBuild on a
    // building being taken apart.
    buildImage->RemoveOnComplete();
    buildImage->stop();
    buildImage->removeFromParent();
    buildImage.reset();
  }
  removePicture(colorImage);
  removePicture(energyOnImage);
  removePicture(energyOffImage);
  myUnit::Dispose();
}

void Building::RemoveFromScene() {
  // A transparent building is never entered in the ground, so there is nothing to take out.
  if (!myTransparent) {
    if (WARWorld* world = this->world()) {
      if (Ground* ground = world->ground()) ground->RemoveUnit(*this);
    }
  }
  killFlag();
  leaveRegistry();
}

void Building::killFlag() {
  if (myUnit* f = flag()) f->setDead(true);
  flagPoint = nullptr;
}

// --- Orders ---

void Building::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // These effects happen when the order is queued, not when Do reaches it: BUILDDONE takes the
  // ground and clears the trees within this call, and DEAD removes the rally flag at once.
  switch (code) {
    case Order::BUILDDONE:
      onBuildDoneQueued();
      break;
    case Order::DEAD:
      killFlag();
      break;
    case Order::REPAIR:
    case Order::SELL:
      // The sequence that plays by itself does the work.
      if (OrderExist(Order::BUILD)) return;
      break;
    default:
      break;
  }
  myUnit::AddOrder(target, code, point, net);
}

bool Building::Do(Order& order) {
  // A step returning true keeps its order queued and runs again, one returning false is finished.
  // The timed steps use this to wait for their tick.
  switch (order._type) {
    case Order::REPAIR:
      return constructionStep();
    case Order::BUILD:
      return playConstruction();
    case Order::BUILDPLACE:
      return placeMode();
    case Order::BUILDDONE:
      return buildDone();
    case Order::TIMER:
      return placeTimer();
    case Order::CAPTUREBUILDING:
      return capture(order);
    case Order::MOVE:
      return moveFlag(order);
    case Order::FROZEN:
      return frozen();
    case Order::TIMER_HIDEPOWER:
      return hidePower();
    case Order::DEAD:
      return destruction();
    default:
      return myUnit::Do(order);
  }
}

bool Building::OnRestore() {
  // By default a restored building plays its construction again. RestoreAdditionalData removes the
  // RESTORE order for a site that has to stay unfinished.
  AddOrder(this, Order::BUILD);
  return false;
}

// --- Construction ---

bool Building::DamageDistance(int32_t code, double distance) {
  // A hit by a worker type is building work: it goes to the paid stroke and takes no health.
  if (UnitKinds::Facts(code).isWorker) return workerStroke();
  return hitReaction(code, distance);
}

bool Building::WorkerStroke(const myUnit& worker) {
  if (isEnemyCMD(worker.IdCommand)) return false;
  return workerStroke();
}

// A stroke that meets a step already paid and not yet run would pay for nothing.
bool Building::workerStroke() {
  if (OrderExist(Order::REPAIR) || OrderExist(Order::BUILD)) return false;
  // Negative means the share per stroke is not worked out yet. It is the cost divided by the
  // picture's frames: 400 gold over 8 frames makes 50 a stroke.
  if (gold < 0 || wood < 0) {
    const double frames = buildFrames();
    gold = UnitSettings::GetCost(toString(), 0) / frames;
    wood = UnitSettings::GetCost(toString(), 1) / frames;
  }
  Ledger* book = ledger();
  // Both resources are checked before either is taken, so a side short of wood does not lose its
  // gold.
  if (!book || gold > book->GetResource(IdCommand, Ledger::PGold) ||
      wood > book->GetResource(IdCommand, Ledger::PWood)) {
    return false;
  }
  if (gold != 0) book->Increase(-gold, Ledger::PGold, IdCommand);
  if (wood != 0) book->Increase(-wood, Ledger::PWood, IdCommand);
  // A finished building is mended by the worker itself.
  if (!m_ready()) AddOrder(this, Order::REPAIR);
  // The result tells whether the building was killed, so a paid stroke gives false as well.
  return false;
}

bool Building::constructionStep() {
  if (m_ready()) return false;
  const myUnit* cloud = dust.get();
  // A dead cloud is let go here so that the next lines can make a new one; one living cloud is
  // enough for all steps.
  if (cloud && cloud->Dead()) dust = nullptr;
  if (IdCommand == kLocalSide && !dust.get()) {
    if (auto made = MemoryManager::CreateUnit(world(), M::cDust, 0, 0)) {
      AddObjectToScene(made, 0, 0);
      dust = made.get();
    }
  }
  // Progress is measured in health: with MaxHealth 400 and weapon_AC 50 the eighth step finishes
  // the building. The price of a stroke comes from the frame count instead, so changing either of
  // these two values also changes the total paid.
  buildIndex += weapon_AC;
  if (buildIndex < myHealth.MaxHealth) {
    showProgress();
  } else {
    OnBuild();
    setM_ready(true);
  }
  return false;
}

void Building::showProgress() {
  // Written as a negated comparison, the test also turns away a MaxHealth that is not a number,
  // besides zero and less.
  if (!buildImage || !(myHealth.MaxHealth > 0)) return;
  const int32_t frames = buildFrames();
  // Progress 150 of 400 with 8 frames shows frame 3. Progress at or above MaxHealth would give
  // frame 8, which does not exist, so the range check leaves the picture as it is.
  const int32_t frame = saturatingInt(buildIndex / myHealth.MaxHealth * frames);
  if (frame >= 0 && frame < frames) buildImage->ShowIndex(frame);
}

bool Building::playConstruction() {
  // Without a picture there is no end of play to wait for, so the building is finished at once.
  if (!buildImage) {
    OnBuild();
    return false;
  }
  buildImage->setVisible(true);
  buildImage->ShowIndex(0);
  buildImage->setFps(BuildSpeed);
  buildImage->setLoop(false);
  // The only way this path reaches OnBuild, hence no looping. The callback keeps a bare `this`, so
  // OnBuild, Dispose and the destructor each remove it.
  buildImage->SetOnComplete([this] { OnBuild(); });
  sequencePlaying_ = true;
  buildImage->play();
  return false;
}

void Building::OnBuild() {
  // Lets the finish happen once. A second pass would queue BUILDDONE again and add the building's
  // _Power to the army limit twice.
  if (m_ready()) return;
  // Must come before showFinished: GetLayer reads this flag, and with it still false the own
  // building would be swapped from LAYER3 to LAYER3.
  setM_ready(true);
  if (myUnit* cloud = dust.get()) cloud->AddOrder(cloud, Order::DEAD);
  dust = nullptr;
  if (buildImage) buildImage->RemoveOnComplete();
  sequencePlaying_ = false;
  AddOrder(this, Order::BUILDDONE, myPoint(x(), y()));
  showFinished();
  revealFog();
  if (WARWorld* world = WARWorld::getInstance())
    world->events().BuildingDeploy(toString(), IdCommand, this);
  SetCurrentTile(GetCenterPoint());
}

// The finished look: raised above the sites on the own side, the ready frame, the side's colour
// and the rally flag.
void Building::showFinished() {
  WARWorld* world = this->world();
  if (world && IdCommand == kLocalSide) world->SwapUnit(this, WARWorld::LAYER3, GetLayer());
  if (buildImage) {
    buildImage->stop();
    buildImage->ShowIndex(indexReady);
  }
  IncreaseTechnology();
  if (colorImage) {
    colorImage->setVisible(true);
    colorImage->setTouchable(false);
  }
  placeFlag();
}

void Building::placeFlag() {
  // Buildings without a rally point get no flag, and one that has a flag keeps it, so a repeated
  // call adds no second.
  if (!pointCollection || flag()) return;
  auto made = MemoryManager::CreateUnit(world(), M::cFlag, 0, 0, kNeutralSide);
  if (!made) return;
  AddObjectToScene(made, saturatingInt(pointCollection->x), saturatingInt(pointCollection->y));
  // Only a selected building shows its flag; Select and Deselect switch it.
  made->setVisible(false);
  flagPoint = made.get();
}

void Building::revealFog() {
  WARWorld* world = this->world();
  if (!world) return;
  // The two tests are independent: a local side that is also listed in the teams updates both
  // kinds of fog.
  if (IdCommand == kLocalSide) world->UpdateFog(this);
  if (isTeamSide(IdCommand)) world->UpdateFog(this, IdCommand);
}

void Building::onBuildDoneQueued() {
  WARWorld* world = this->world();
  if (!world) return;
  if (IdCommand == kLocalSide) world->UpdateFog(this);
  if (!myTransparent) {
    if (Ground* ground = world->ground()) ground->AddUnit(*this);
  }
  clearTreesAround();
}

// Only untouched trees make room: a tree a worker has started on stays.
void Building::clearTreesAround() {
  const WARWorld* world = this->world();
  if (!world) return;
  const myPoint centre = GetCenterPoint();
  // A copy, so that the world's list may change while the trees get their orders.
  const std::vector<myUnit*> trees = world->rudaList;
  for (myUnit* unit : trees) {
    auto* tree = dynamic_cast<Tiberium*>(unit);
    if (tree && tree->tiberiumHealth == Tiberium::MaxHealthTiberium &&
        tree->LengtToP(centre) < kTreeClearance) {
      tree->AddOrder(tree, Order::DEAD);
    }
  }
}

bool Building::buildDone() {
  // The army limit rises when the order runs, not when it is queued. restoreFinished queues no
  // BUILDDONE and therefore adds _Power itself.
  if (Ledger* book = ledger(); book && _Power != 0)
    book->Increase(_Power, Ledger::PArmy, IdCommand);
  setM_ready(true);
  return false;
}

// --- Damage and destruction ---

bool Building::hitReaction(int32_t code, double distance) {
  if (IdCommand != kLocalSide && !PlayOnline) callDefenders();
  // Another hit on a dead building reports it as killed without doing more damage.
  if (Dead()) return true;
  const bool killed = myUnit::DamageDistance(code, distance);
  if (!killed && m_ready() && damageImage && HealthPercentage() < kDamagedBelow) {
    addChild(damageImage);
  }
  if (WARWorld* world = this->world()) {
    world->DamageEnemysBuilding(this, toString(), distance);
  }
  return killed;
}

void Building::callDefenders() {
  WARWorld* world = this->world();
  if (!world) return;
  int called = 0;
  for (myUnit* unit : world->GetUnitAround(kDefenderMask, this, kDefenderRadius, IdCommand)) {
    // Units already on the hunt are passed over and do not count towards the six, so a following
    // hit can call up others.
    if (!unit->isWarUnit() || unit->OrderExist(Order::FINDANDATTACK)) continue;
    unit->AddOrder(nullptr, Order::FINDANDATTACK);
    if (++called == kDefendersCalled) break;
  }
}

bool Building::destruction() {
  // Keeps the debris and the sound to a single time when the order comes again.
  if (Dead()) return false;
  leaveDebris();
  if (OnScreen()) PlaySound(sboom);
  setDead(true);
  return false;
}

void Building::leaveDebris() {
  const double w = width();
  const double h = height();
  // `look` goes into the argument where other calls pass a side; fire and smoke get -1 there.
  auto place = [this](int32_t code, int32_t look, double dx, double dy) {
    if (auto made = MemoryManager::CreateUnit(world(), code, 0, 0, look)) {
      AddObjectToScene(made, saturatingInt(dx), saturatingInt(dy));
    }
  };
  // For a building 100 wide and 50 high the fragments go to (-40, -20), the fire and the smoke to
  // (50, 25).
  place(M::cmyFrag, kFragLook, -w / kFragOffset, -h / kFragOffset);
  place(M::cCrater, kCraterLook, 0, 0);
  place(M::cFire, kNeutralSide, w / 2, h / 2);
  place(M::cParticleSmoke, kNeutralSide, w / 2, h / 2);
}

// --- Capture ---

bool Building::capture(const Order& order) {
  if (!everyNTicks(EventTime, kCaptureTicks)) return true;
  // The capturer is used up by the capture. If it is gone when the tick comes, a building of the
  // local side falls to side 2 and one of another side keeps its owner.
  if (myUnit* capturer = order._atom.get()) {
    ChangeCmd(capturer->IdCommand, capturer);
    if (!capturer->Dead()) capturer->AddOrder(capturer, Order::DEAD);
  } else if (IdCommand == kLocalSide) {
    ChangeCmd(2, nullptr);
  }
  return false;
}

void Building::ChangeCmd(int32_t side, myUnit*) {
  // Kept before the base class changes IdCommand, because the test for a lost mission below needs
  // the former owner.
  prevCmd = IdCommand;
  myUnit::ChangeCmd(side, nullptr);
  if (colorImage) {
    // The picture depends on the side, so it is replaced. A site captured before it is ready keeps
    // the new one hidden.
    removePicture(colorImage);
    colorImage = GetBuildingColor(WARWorld::GetColorForCommandId(side));
    if (colorImage) {
      colorImage->setVisible(m_ready());
      colorImage->setTouchable(false);
      addChild(colorImage);
    }
  }
  WARWorld* world = this->world();
  if (!world) return;
  const int32_t type = WARWorld::GameType();
  // No other side has a building left, so the new owner has won. Losing the last one to another
  // side fails the mission in a network game too, while a win is not declared from here in such a
  // game.
  if (!sideStillFights(side)) {
    if (prevCmd == kLocalSide) {
      world->MissionFailed();
    } else if (type != myGameType::GAME_MULTIPLEER && (side == kLocalSide || isTeamSide(side))) {
      // Only a capture by the local player or an ally is a win for the local player.
      world->MissionComplete();
    }
  }
  if (side == kLocalSide) IncreaseTechnology();
  if (type != myGameType::GAME_MULTIPLEER && type != myGameType::GAME_MULTIPLEERVIEW) {
    world->InformEnemysAboutCapture(this);
  }
}

// Whether any building of another side than the new owner's is left; a gold mine counts.
bool Building::sideStillFights(int32_t newSide) const {
  const WARWorld* world = this->world();
  // Without a world nothing can be counted, and true keeps a result from being declared.
  if (!world) return true;
  for (myUnit* unit : world->GetUnitsType(M::cAnyUnit)) {
    // Neutral buildings are left out, or a single one would keep the battle from ever being
    // decided.
    if (unit->isBuilding() && unit->IdCommand != newSide && unit->IdCommand != kNeutralSide) {
      return true;
    }
  }
  return false;
}

// --- Rally flag, freezing, selling ---

bool Building::moveFlag(const Order& order) {
  if (myUnit* f = flag(); f && order._point) f->setPosition(order._point->x, order._point->y);
  return false;
}

bool Building::frozen() {
  Energy(false);
  // The order stays until hidePower removes FROZEN, so the thaw depends on the timer that Energy
  // queues.
  return true;
}

void Building::Energy(bool on) {
  if (const auto& picture = on ? energyOnImage : energyOffImage) addChild(picture);
  AddOrder(this, Order::TIMER_HIDEPOWER);
}

bool Building::hidePower() {
  // Widened before multiplying, so that a large Speed cannot overflow 32 bits.
  if (!everyNTicks(EventTime, static_cast<int64_t>(Speed) * kThawPeriods)) return true;
  if (energyOnImage) energyOnImage->removeFromParent();
  if (energyOffImage) energyOffImage->removeFromParent();
  OrderRemove(Order::FROZEN);
  return false;
}

// Selling refunds nothing: the building plays its construction backwards and goes.
bool Building::Sell(bool fromServer) {
  // Only the local side may sell by its own wish; a sale of another side has to come from the
  // server.
  if (!fromServer && IdCommand != kLocalSide) return false;
  if (!m_ready()) return false;
  if (!everyNTicks(EventTime, Speed)) return true;
  // The first pass only prepares the picture, each later one steps back a frame. From frame 7 that
  // makes one pass to start, seven to reach frame 0 and a ninth to remove the building.
  if (!saleStarted) {
    saleStarted = true;
    OrderRemove(Order::BUILDINGWORK);
    if (buildImage) buildImage->setVisible(true);
    HideOtherImages();
    return true;
  }
  if (buildImage && buildImage->currentFrame() > 0) {
    buildImage->Prev();
    return true;
  }
  RemoveAllOrders();
  // Set directly and not through a DEAD order, so a sale leaves no debris and plays no explosion.
  setDead(true);
  return false;
}

// --- Placement mode ---

bool Building::placeMode() {
  if (buildImage) buildImage->ShowIndex(indexReady);
  buildMode = true;
  ShowBuildRect();
  AddOrder(this, Order::TIMER);
  return false;
}

bool Building::placeTimer() {
  if (!everyNTicks(EventTime, Speed)) return true;
  // Confirming the place clears buildMode, and that ends this timer.
  if (!buildMode) return false;
  // Tested again even when the player holds still, because units walking by can spoil the spot or
  // free it.
  ShowBuildRect();
  return true;
}

void Building::OnMoved(const platform::Touch& touch) {
  if (!buildMode) return;
  const WARWorld* world = this->world();
  // Touches are measured on the screen and positions in the world: a drag of 30 at scale 0.5 moves
  // the building by 60. A scale of 0 is replaced by 1 to avoid dividing by it.
  const double scale = world && world->scaleX() != 0 ? world->scaleX() : 1;
  setPosition(x() + (touch.globalX() - touch.previousGlobalX()) / scale,
              y() + (touch.globalY() - touch.previousGlobalY()) / scale);
}

void Building::OnMoveEnd(const platform::Touch&) {
  if (buildMode) ShowBuildRect();
}

void Building::ShowBuildRect() {
  if (buildImage) buildImage->setColor(IsWrongPlace() ? kWrongPlaceTint : kNoTint);
}

bool Building::IsWrongPlace() {
  const WARWorld* world = this->world();
  if (!world) return false;
  // The building's own ground is tested first; the search through the neighbours runs only when
  // that is free.
  if (const Ground* ground = world->ground(); ground && !ground->UnitPlace(*this)) return true;
  for (const myUnit* unit : world->GetUnitsArountType(kPlacementMask, this, std::nullopt,
                                                      kPlacementRadius, M::cAnyUnit)) {
    if (unit == this || unit->IdCommand == kNeutralSide) continue;
    if (wrongNeighbour(*unit)) return true;
  }
  return false;
}

bool Building::wrongNeighbour(const myUnit& other) const {
  const double distance = LengtTo(other);
  if (!other.isBuilding()) {
    // Units matter only to buildings that set wrongIfUnit, and then only enemies nearer than 250.
    return wrongIfUnit && other.isEnemy(*this) && distance < kEnemyUnitDistance;
  }
  // Unfinished buildings of either side do not block a place through these distance rules.
  if (!other.m_ready()) return false;
  if (other.IdCommand == IdCommand) {
    if (distance < _DDX) return true;
    // A tower next to the rally point is accepted, except in GAME_DEFENCE1, where it is checked
    // like other buildings.
    const bool towersCount = WARWorld::GameType() == myGameType::GAME_DEFENCE1;
    if (!pointCollection || (UnitKinds::Facts(other.toString()).isTower && !towersCount))
      return false;
    // The rally point would lie deep inside the neighbour.
    const double rx = x() + pointCollection->x, ry = y() + pointCollection->y;
    // The point has to be more than 10 inside on both axes. A neighbour at x 100 with _DDX 60
    // forbids rally x between 110 and 150, so a point near its edge is still allowed.
    return other.x() < rx - kRallySlack && other.x() + other._DDX > rx + kRallySlack &&
           other.y() < ry - kRallySlack && other.y() + other._DDY > ry + kRallySlack;
  }
  // A network game uses one fixed distance for all buildings; elsewhere the building's own
  // AttackDistance decides.
  const double limit =
      WARWorld::GameType() == myGameType::GAME_MULTIPLEER ? kNetworkEnemyDistance : AttackDistance;
  return other.isEnemy(*this) && distance < limit;
}

void Building::eMOUSE_DOUBLECLICK() {
  if (buildMode) {
    confirmPlace();
    return;
  }
  const int32_t type = WARWorld::GameType();
  if (IdCommand != kLocalSide && type != myGameType::GAME_MULTIPLEER &&
      type != myGameType::GAME_MULTIPLEERVIEW && type != myGameType::GAME_REPLAY) {
    showTitle();
  }
  myUnit::eMOUSE_DOUBLECLICK();
}

void Building::confirmPlace() {
  // Tested afresh, since the tint on the screen can be as old as the last timer check.
  if (IsWrongPlace()) {
    PlaySound(SoundIds::S_menu_cancel);
    return;
  }
  buildMode = false;
  if (buildImage) buildImage->setColor(kNoTint);
  // From here the site raises itself: BUILD plays the whole picture and needs no worker.
  AddOrder(this, Order::BUILD, myPoint(x(), y()));
  if (circle) circle->setVisible(true);
}

void Building::showTitle() {
  const std::string text = MemoryManager::GetUnitName(toString()) + " " + std::to_string(IdCommand);
  if (auto title = MemoryManager::CreateUnit(world(), M::cTitle, 0, 0, kNeutralSide, text)) {
    AddObjectToScene(title, 0, 0);
  }
}

// --- Selection ---

void Building::Select(int32_t group) {
  myUnit::Select(group);
  if (myUnit* f = flag()) f->setVisible(true);
  if (!m_ready()) {
    PlaySound(SoundIds::S_buildings_MAKE_BUILDINGS);
  } else if (selectSound != -1) {
    // A selectSound of -1 means the finished building stays silent.
    PlaySound(selectSound);
  }
}

void Building::Deselect() {
  myUnit::Deselect();
  if (myUnit* f = flag()) f->setVisible(false);
}

// --- Overridable hooks ---

void Building::AddRank() {
  if (Rank) Rank->AddRank();
}

void Building::OnLastBuilding() {
  DecreaseTechnology();
}

std::shared_ptr<platform::Image> Building::GetBuildingColor(int32_t) {
  // The base has no colour picture; callers test for null, so a building kind without one needs no
  // code.
  return nullptr;
}

bool Building::StartPanelMessage(int32_t id, int32_t message, int32_t cmd) {
  if (WARWorld* world = this->world()) world->StartPanelMessage(this, id, message, cmd);
  return false;
}

bool Building::CancelPanelMessage(int32_t id, int32_t message, int32_t cmd) {
  if (WARWorld* world = this->world()) world->CancelPanelMessage(this, id, message, cmd);
  return false;
}

bool Building::PanelMessage(int32_t, int32_t, int32_t) {
  return false;
}

// --- Save ---

std::string Building::SaveAdditionalData() {
  std::string text = myUnit::SaveAdditionalData() + " ready='";
  text += m_ready() ? "true" : "false";
  text += "' buildIndex ='" + decimalText(buildIndex) + "' ";
  // A site that raises itself goes on doing so when read back.
  if (sequencePlaying_ && !m_ready()) text += "playing='true' ";
  if (const myUnit* rally = flag()) text += SaveFields::Field("flag", rally->ItemIndex());
  return text;
}

void Building::RestoreAdditionalData(const pugi::xml_node& element) {
  myUnit::RestoreAdditionalData(element);
  const pugi::xml_attribute ready = element.attribute("ready");
  const bool exact = ExactSave(element);
  // The picture starts from its first frame again; how far it had played is not kept.
  if (exact && element.attribute("playing")) AddOrder(this, Order::BUILD);
  if (exact && ready && std::string_view(ready.value()) == "true") {
    restoreFinished(element);
    return;
  }
  // A finished building of a save that is not exact leaves here with its RESTORE order untouched,
  // so OnRestore raises it again.
  if (!ready || std::string_view(ready.value()) != "false") return;
  // A site that was raising itself must not be turned into one waiting for workers.
  if (element.attribute("playing") || OrderExist(Order::BUILD)) return;
  const pugi::xml_attribute progress = element.attribute("buildIndex");
  double value = 0;
  if (progress && !parseDecimal(progress.value(), value)) {
    platform::Log::warning(std::string("saved building: buildIndex is not a number: \"") +
                           progress.value() + "\"");
  }
  // A construction site stays one, at its progress, instead of finishing for free.
  OrderRemove(Order::RESTORE);
  // A missing attribute starts the site at 0, and a negative number is lifted to 0.
  buildIndex = std::max(0.0, value);
  showProgress();
}

// A finished building of an exact save stands as it stood, without replaying its construction:
// ready, walled, counted in its side's army limit and with its rally flag under the saved number.
void Building::restoreFinished(const pugi::xml_node& element) {
  // As in OnBuild, the flag comes first because showFinished picks the layer by it.
  setM_ready(true);
  showFinished();
  int32_t flagIndex = 0;
  // showFinished has just made the rally flag, so its saved number can be put back only now.
  if (myUnit* rally = flag(); rally && SaveFields::Read(element, "flag", flagIndex))
    rally->setItemIndex(flagIndex);
  WARWorld* world = this->world();
  if (world && !myTransparent) {
    // Done here because no BUILDDONE is queued on this path; the trees around are left as the save
    // has them.
    if (Ground* ground = world->ground()) ground->AddUnit(*this);
  }
  if (Ledger* book = ledger(); book && _Power != 0)
    book->Increase(_Power, Ledger::PArmy, IdCommand);
  SetCurrentTile(GetCenterPoint());
  // Comes last, when the building is ready, on the ground and counted.
  resumeWork();
}

// The opponent's building plan: what of its five buildings is missing, who builds it and where.
#include <algorithm>
#include <array>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"

namespace {

using M = MemoryManager;

constexpr std::array kHumanPlan = {M::cCastl, M::cBarrack, M::cFarm, M::cFarm, M::cSawmill};
constexpr std::array kNecromantPlan = {M::cNcastle, M::cNbarracks, M::cNfarm, M::cNfarm,
                                       M::cNblacksmith};
// A builder is only taken while this many other workers stay at work.
constexpr int32_t kWorkersKept = 3;
// Half the side of the square around a place in which an enemy stops the building.
constexpr double kEnemyReach = 100;
// The barracks is mended below this health and counts as mended above it.
constexpr double kMendBelow = 90;

}  // namespace

void EnemyAI::makePlan() {
  if (Rassa == UnitMask::Necromants)
    buildArray.emplace(kNecromantPlan.begin(), kNecromantPlan.end());
  else
    buildArray.emplace(kHumanPlan.begin(), kHumanPlan.end());
  for (const UnitHandle& handle : unitArray) {
    const myUnit* unit = handle.get();
    if (!unit || !(unit->toString() & UnitMask::BUILDING)) continue;
    auto planned = std::find(buildArray->begin(), buildArray->end(), unit->toString());
    if (planned != buildArray->end()) buildArray->erase(planned);
  }
}

myUnit* EnemyAI::GetPeasantForBuild() {
  const int32_t code = workerCode();
  int32_t workers = 0;
  myUnit* candidate = nullptr;
  for (const UnitHandle& handle : unitArray) {
    myUnit* unit = handle.get();
    if (!unit || unit->toString() != code) continue;
    ++workers;
    if (handle != buildPeasant) candidate = unit;
  }
  if (workers > kWorkersKept && candidate) {
    candidate->RemoveAllOrders();
    buildPeasant = candidate;
    return candidate;
  }
  // Paid even when the money is short: the side runs into debt for its workers.
  myUnit* home = castle.get();
  if (home && !home->Dead()) {
    SendCreateCmd(home, 0, code);
    pay(code, false);
  }
  return nullptr;
}

bool EnemyAI::enemyNear(const myPoint& place) const {
  const WARWorld* world = this->world();
  if (!world) return false;
  const std::vector<myUnit*> around = world->GetUnits(place.x - kEnemyReach, place.y - kEnemyReach,
                                                      place.x + kEnemyReach, place.y + kEnemyReach);
  return std::any_of(around.begin(), around.end(),
                     [this](const myUnit* unit) { return unit->isEnemyCMD(IdCommand); });
}

// A kind the factory cannot make uses up its code and place, so the plan never stalls on it.
void EnemyAI::placeBuilding(int32_t code, const SkirmishInfoItem& place, myUnit& builder) {
  if (enemyNear(place.point)) {
    myUnit* barracks = barrack.get();
    if (barracks && barracks->HealthPercentage() < kMendBelow) {
      buildBuilding = barracks;
      order(builder, barracks, Order::FIRE, place.point);
    }
    return;
  }
  WARWorld* world = this->world();
  auto building = MemoryManager::CreateUnit(world, code, static_cast<int32_t>(place.point.x),
                                            static_cast<int32_t>(place.point.y), IdCommand);
  if (!world || !building) return;
  world->AddObject(building);
  buildBuilding = building.get();
  order(builder, building.get(), Order::FIRE, place.point);
}

// Only while something of the plan is missing.
void EnemyAI::BuildingStep() {
  if (!buildArray || buildArray->empty()) return;
  myUnit* builder = buildPeasant.get();
  if (!builder) {
    buildPeasant = nullptr;
    const int32_t code = buildArray->front();
    buildArray->erase(buildArray->begin());
    std::optional<SkirmishInfoItem> place;
    if (!freeplace.empty()) {
      place = freeplace.front();
      freeplace.erase(freeplace.begin());
    }
    myUnit* chosen = GetPeasantForBuild();
    if (place && chosen) {
      placeBuilding(code, *place, *chosen);
      return;
    }
    buildArray->insert(buildArray->begin(), code);
    if (place) freeplace.insert(freeplace.begin(), *place);
    return;
  }
  if (builder->Dead()) {
    buildPeasant = nullptr;
    return;
  }
  checkJob();
}

// The job ends when the building stands, or the mended barracks is healthy again.
void EnemyAI::checkJob() {
  const myUnit* job = buildBuilding.get();
  if (!job) {
    buildPeasant = nullptr;
    return;
  }
  const bool mending = holdsBarrack(*job);
  if ((!mending && job->m_ready()) || (mending && job->HealthPercentage() > kMendBelow)) {
    buildBuilding = nullptr;
    buildPeasant = nullptr;
  }
}

bool EnemyAI::holdsBarrack(const myUnit& unit) const {
  return barrack.get() == &unit;
}

/*
 * Runs the mine as a building that plays a short animation when struck and answers which castle a
 * side's workers should use. The castle is looked up among all buildings and cached per side; the
 * cached one is checked again on each request. The work animation is made when a BUILDDONE order
 * arrives or work is resumed, and from then on each stroke starts it.
 */
#include "Units/Nature/Miner.h"

#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "Units/UnitSettings.h"
#include "img/atlas/code/otherMinerAnim.h"
#include "img/atlas/code/otherMinerMake.h"
#include "platform/Image.h"

namespace {

constexpr int32_t kBodyOffset = 10;
constexpr int32_t kBodySize = 80;
constexpr int32_t kSpeed = 3;

}  // namespace

Miner::Miner(int32_t x, int32_t y, int32_t, std::string guid)
    : Building(x, y, kBodyOffset, kBodyOffset, kBodySize, kBodySize, kSide, std::move(guid),
               UnitSettings::GetHealth(kSide, MemoryManager::cMiner)) {
  Speed = kSpeed;
  buildImage = std::make_shared<otherMinerMake>(true);
}

int32_t Miner::toString() const {
  return MemoryManager::cMiner;
}

bool Miner::isCastle(const Building& building) {
  return UnitKinds::Facts(building.toString()).isCastle;
}

// The one test of a usable castle, shared by the search and the cache check so that both agree.
bool Miner::homeOf(const Building& castle, int32_t side) {
  return castle.IdCommand == side && castle.m_ready() && !castle.Dead() && isCastle(castle);
}

Building* Miner::FindBestCastl(const Miner& mine, int32_t side) {
  Building* best = nullptr;
  double nearest = 0;
  for (Building* building : GetAllBuildings()) {
    if (!homeOf(*building, side)) continue;
    const double length = mine.LengtTo(*building);
    // The first candidate is taken whatever its distance, since nearest starts at 0; the strict
    // comparison then keeps the earlier of two equally near castles.
    if (!best || length < nearest) {
      best = building;
      nearest = length;
    }
  }
  return best;
}

// GetBestCastl checks only that the cached castle is still usable, not that it is still the
// nearest. Without this call a newly finished, nearer castle would be passed over.
void Miner::ClearCastl(int32_t side) {
  for (Building* building : GetAllBuildings()) {
    if (auto* mine = dynamic_cast<Miner*>(building)) mine->Castle.erase(side);
  }
}

// A captured or unfinished castle is no home of the side, whatever the cache says.
Building* Miner::GetBestCastl(int32_t side) {
  // Indexing the map adds an empty entry for an unknown side; the erase below removes it again
  // when no castle is found.
  if (Building* cached = Castle[side].get(); cached && homeOf(*cached, side)) return cached;
  Building* found = FindBestCastl(*this, side);
  if (found) {
    Castle[side] = found;
  } else {
    Castle.erase(side);
  }
  return found;
}

bool Miner::Do(Order& order) {
  if (order._type == Order::BUILDDONE) startWork();
  return Building::Do(order);
}

void Miner::startWork() {
  if (colorImage) addChild(colorImage);
  // A second BUILDDONE order or a resumed work keeps the animation already made.
  if (workImage) return;
  workImage = std::make_shared<otherMinerAnim>();
  // Speed also sets the frame rate of the animation, here 3.
  workImage->setFps(Speed);
  workImage->setLoop(false);
  workImage->SetOnComplete([this] { workImage->stop(); });
  addChild(workImage);
}

bool Miner::DamageDistance(int32_t code, double distance) {
  // Before the mine is finished there is no animation, and only the building's own handling runs.
  if (workImage) workImage->play();
  return Building::DamageDistance(code, distance);
}

void Miner::Dispose() {
  if (workImage) {
    // The callback uses this and workImage, so it must be removed before the pointer is reset.
    workImage->RemoveOnComplete();
    workImage->stop();
    workImage->removeFromParent();
    workImage.reset();
  }
  Building::Dispose();
}

/*
 * Adds spin, smoke and a landing effect to the flight that LineBullet runs. MOVE orders turn the
 * picture and may leave a puff, while an EXPLOSION order with a point spawns the effect for that
 * spot. Both overrides do their own part first and then pass the order on, so the base still sees
 * every one.
 */
#include "Units/Bullets/CatapultCore.h"

#include <cmath>
#include <numbers>

#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Units/Bullets/BulletKinds.h"
#include "Units/Bullets/EffectSupport.h"
#include "Units/MemoryManager.h"
#include "pathfinding/Cell.h"
#include "platform/Image.h"

namespace {

// Five degrees for each MOVE order handled, so 72 of them make a full turn.
constexpr double kSpin = std::numbers::pi / 36;
// A puff follows on about three step ticks in ten.
constexpr double kPuffChance = 0.7;
constexpr int32_t kLandExplosion = 1;
constexpr int32_t kWaterSplash = 4;

}  // namespace

CatapultCore::CatapultCore(int32_t x, int32_t y) : LineBullet(x, y, BulletKinds::Core) {}

int32_t CatapultCore::ExplosionKindAt(const myPoint& point) const {
  WARWorld* world = this->world();
  const Ground* ground = world ? world->ground() : nullptr;
  if (!ground || !ground->waterGrid()) return kLandExplosion;
  const Cell* cell = ground->getTyle(saturatingInt(point.x / myPoint::TileDX),
                                     saturatingInt(point.y / myPoint::TileDY), true);
  // A point with no cell, like a world without a water grid, counts as land.
  return !cell || cell->isWall ? kLandExplosion : kWaterSplash;
}

void CatapultCore::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point,
                            bool net) {
  if (code == Order::EXPLOSION && point) {
    targetX = saturatingInt(point->x);
    targetY = saturatingInt(point->y);
    AddObjectToScene(
        MemoryManager::CreateUnit(world(), MemoryManager::cmyFrag, 0, 0, ExplosionKindAt(*point)),
        0, 0);
  }
  LineBullet::AddOrder(target, code, point, net);
}

bool CatapultCore::Do(Order& order) {
  if (order._type == Order::MOVE) {
    if (image()) image()->setRotation(image()->rotation() + kSpin);
    // The chance is drawn last, so ticks between steps and cores out of view take no number from
    // the world's random source.
    if (everyNTicks(EventTime, SpeedFPS) && inView() &&
        EffectSupport::random(world()) > kPuffChance) {
      puff();
    }
  }
  return LineBullet::Do(order);
}

// The flight moves the core by position, which the cached on-screen answer of the base does
// not notice, so the view is asked afresh.
bool CatapultCore::inView() const {
  return !(y() + _DDY < m_Top || y() > m_Bottom || x() + _DDX < m_Left || x() > m_Rigt);
}

void CatapultCore::puff() {
  // The cast cuts [0, 2) down to 0 or 1: a draw of 0.3 gives 0, one of 0.7 gives 1.
  const auto right = static_cast<int32_t>(EffectSupport::random(world()) * 2);
  const auto up = static_cast<int32_t>(EffectSupport::random(world()) * 2);
  AddObjectToScene(MemoryManager::CreateUnit(world(), MemoryManager::cRocketFog, 0, 0), right, -up);
}

/*
 * Runs the flash as two orders. FIRE stores the target, draws the first strip and queues a TIMER
 * order on the unit itself; TIMER then redraws the strip on every second tick until the count is
 * full and the unit dies. Each drawing takes its shape from the world's random source, so without
 * a world the strip gets no new shape.
 */
#include "Units/Bullets/Electro.h"

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Units/Bullets/GlowFilter.h"
#include "Units/Bullets/myLightning.h"
#include "Units/MemoryManager.h"
#include "platform/Painter.h"

namespace {

constexpr int32_t kNeutralSide = -1;
constexpr int32_t kRedrawTicks = 2;

const myLightning::Settings kStrip{
    .color = Electro::color,
    .thickness = 2,
    .segments = 150,
    .childrenProbability = 0.3,
    .maxChildren = 4,
    .childrenDecay = 0.5,
    .childrenLifeMin = 0.1,
    .childrenLifeMax = 2,
    .childrenDetached = true,
    .fadeToEnd = true,
};

}  // namespace

Electro::Electro(int32_t x, int32_t y)
    : Bullet(x, y, 0, 0, 10, 10, kNeutralSide, 0, 0, 0, MemoryManager::cElectro) {
  ObjectCache = true;
  Speed = kRedrawTicks;
}

int32_t Electro::toString() const {
  return MemoryManager::cElectro;
}

void Electro::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // The strip stays where the caster stood.
  if (code == Order::MOVE) return;
  Bullet::AddOrder(target, code, point, net);
}

bool Electro::Do(Order& order) {
  switch (order._type) {
    case Order::FIRE:
      // Without a point there is nothing to aim at, so no strip starts and no timer is queued.
      if (!order._point) return false;
      targetX = saturatingInt(order._point->x);
      targetY = saturatingInt(order._point->y);
      // FIRE goes before the timer is queued, so one launch starts the strip once.
      OrderRemove(Order::FIRE);
      startStrip();
      AddOrder(this, Order::TIMER);
      return Bullet::Do(order);
    case Order::TIMER:
      return everyNTicks(EventTime, Speed) ? redraw() : true;
    default:
      return Bullet::Do(order);
  }
}

void Electro::startStrip() {
  if (!ll_) {
    ll_ = std::make_shared<myLightning>(kStrip);
    ll_->setBlendMode(platform::BlendMode::Add);
    ll_->setFilter(std::make_shared<GlowFilter>(0xFFFFFF, 10, 3));
    addChild(ll_);
  }
  // The drawing made here is not counted; the count covers only the redraws on the timer.
  animationCount = 0;
  ll_->setEnd(-targetX, -targetY);
  if (WARWorld* world = this->world()) ll_->update(world->Random());
}

bool Electro::redraw() {
  if (ll_) {
    if (WARWorld* world = this->world()) ll_->update(world->Random());
  }
  ++animationCount;
  if (animationCount < kRedraws) return true;
  // Dropping the strip as well as detaching it makes the next launch build a new one.
  if (ll_) {
    ll_->removeFromParent(true);
    ll_.reset();
  }
  setDead(true);
  return false;
}

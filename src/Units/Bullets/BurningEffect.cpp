#include "Units/Bullets/BurningEffect.h"

#include "Engine/Numbers.h"
#include "Units/Bullets/EffectSupport.h"

BurningEffect::BurningEffect(int32_t x, int32_t y, const Look& look)
    : myUnit(x, y, 0, 0, 10, 10, -1), look_(look) {
  ObjectCache = true;
  testArround = false;
  serverNeeded = false;
  myTransparent = true;
}

// The first appearance lights it without the base's reset, which would give an object that has
// just entered the world a new life and lose its owner.
void BurningEffect::OnCreate() {
  myUnit::OnCreate();
  ignite();
}

void BurningEffect::Reset() {
  myUnit::Reset();
  ignite();
}

void BurningEffect::ignite() {
  if (!particle_) {
    particle_ = std::make_shared<myParticles>(look_.config, EffectSupport::juggler(world()));
    particle_->setScaleX(look_.scaleX);
    particle_->setScaleY(look_.scaleY);
    particle_->setRotation(look_.rotation);
  }
  particle_->clear();
  addChild(particle_);
  particle_->start();
  Speed = kBurnTicks;
  AddOrder(this, Order::TIMER);
}

bool BurningEffect::Do(Order& order) {
  if (order._type != Order::TIMER) return myUnit::Do(order);
  if (!everyNTicks(EventTime, Speed)) return true;
  extinguish();
  setDead(true);
  return false;
}

void BurningEffect::extinguish() {
  particle_->stop();
  particle_->leaveClock();
  particle_->removeFromParent();
}

void BurningEffect::Dispose() {
  if (particle_) extinguish();
  myUnit::Dispose();
}

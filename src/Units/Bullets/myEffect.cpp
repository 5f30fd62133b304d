/*
 * Puts a displacement filter on the target of a FIRE order and weakens it step by step. The effect
 * and the target share one filter object, so changing its strength in Do changes what the target
 * wears. Leaving the scene takes the filter off again.
 */
#include "Units/Bullets/myEffect.h"

#include "Engine/Numbers.h"
#include "Units/Bullets/DisplacementFilter.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"

namespace {

constexpr double kStartStrength = 5;
constexpr int32_t kStepTicks = 2;

}  // namespace

myEffect::myEffect(int32_t x, int32_t y) : myUnit(x, y, 0, 0, 100, 100, -1) {
  testArround = false;
  serverNeeded = false;
}

int32_t myEffect::toString() const {
  return MemoryManager::cEffect;
}

void myEffect::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  if (code != Order::FIRE) {
    myUnit::AddOrder(target, code, point, net);
    return;
  }
  myUnit* unit = target.get();
  // With no target the FIRE order is dropped and no filter is made.
  if (!unit) return;
  mFilter =
      std::make_shared<DisplacementFilter>(myAtlases::getTexture(myTranslator::otherexplosion_eff));
  mFilter->scaleY = kStartStrength;
  unit->setFilter(mFilter);
  filtered_ = target;
  myUnit::AddOrder(target, code, point, net);
}

bool myEffect::Do(Order& order) {
  if (order._type != Order::FIRE) return myUnit::Do(order);
  if (!mFilter || !everyNTicks(EventTime, kStepTicks)) return true;
  const double strength = frameset[static_cast<std::size_t>(index)];
  mFilter->scaleX = strength;
  mFilter->scaleY = strength;
  ++index;
  // The last strength, 0, is applied before the effect dies.
  if (static_cast<std::size_t>(index) >= frameset.size()) setDead(true);
  return true;
}

void myEffect::RemoveFromScene() {
  // The target may be gone or may wear another filter by now; only this effect's own one is
  // removed.
  if (myUnit* unit = filtered_.get(); unit && unit->filter() == mFilter) {
    unit->setFilter(nullptr);
  }
  mFilter.reset();
}

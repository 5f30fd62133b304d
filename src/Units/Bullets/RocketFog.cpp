#include "Units/Bullets/RocketFog.h"

#include "Units/Bullets/EffectSupport.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Image.h"

namespace {

constexpr double kShrink = 0.025;
constexpr double kGone = 0.2;
// Below this scale, the last third of its life, the puff jitters.
constexpr double kJitter = 0.4;

}  // namespace

RocketFog::RocketFog(int32_t x, int32_t y) : myUnit(x, y, 0, 0, 5, 5, -1) {
  ObjectCache = true;
  testArround = false;
  serverNeeded = false;
  needToSave = false;
  image_ = std::make_shared<platform::Image>(myAtlases::getTexture(myTranslator::bulletz_fog));
  addChild(image_);
}

int32_t RocketFog::toString() const {
  return MemoryManager::cRocketFog;
}

void RocketFog::OnCreate() {
  restart();
}

void RocketFog::Reset() {
  myUnit::Reset();
  restart();
}

void RocketFog::restart() {
  setScale(1);
  AddOrder(this, Order::TIMER);
}

// Every order shrinks it, so on its first tick the creation order does too.
bool RocketFog::Do(Order& order) {
  if (scaleX() < kGone) {
    setDead(true);
    return false;
  }
  setScale(scaleX() - kShrink);
  if (scaleX() < kJitter) {
    setPosition(x() + 1 - 2 * EffectSupport::random(world()),
                y() + 1 - 2 * EffectSupport::random(world()));
  }
  return order._type == Order::TIMER || myUnit::Do(order);
}

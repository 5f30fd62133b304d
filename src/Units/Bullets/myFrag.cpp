/*
 * Plays one picture sequence and lets its end, not a tick count, decide when the unit dies. The
 * constructor picks the sequence by kind and ties it to the clock of the given world. OnCreate and
 * Reset both start it, and the completion callback hides it and marks the unit dead.
 */
#include "Units/Bullets/myFrag.h"

#include "Engine/mySeparateImage.h"
#include "Units/Bullets/EffectSupport.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"

namespace {

constexpr int32_t kWaterSplash = 4;
// A splash lands anywhere within a cell up and to the left of its point.
constexpr double kSplashShift = 32;

}  // namespace

myFrag::myFrag(int32_t x, int32_t y, int32_t kind, WARWorld* world)
    : myUnit(x, y, 0, 0, 10, 10, -1), TypeFrag(kind) {
  ObjectCache = true;
  testArround = false;
  serverNeeded = false;
  myTransparent = true;
  Speed = 10;
  boomImage = std::make_shared<mySeparateImage>(myAtlases::getTextures(SequenceFor(kind)), false,
                                                EffectSupport::juggler(world));
  if (kind == kWaterSplash) {
    // Two separate statements fix which draw goes right and which goes down; as arguments of one
    // call their order would be open.
    const double right = EffectSupport::random(world);
    const double down = EffectSupport::random(world);
    boomImage->setPosition(-kSplashShift * right, -kSplashShift * down);
  }
  addChild(boomImage);
}

const char* myFrag::SequenceFor(int32_t kind) {
  switch (kind) {
    case 0:
    case 1:
      return myTranslator::explosionBoom4Anim_;
    case 2:
      return myTranslator::explosionBoom3Anim_;
    case 3:
      return myTranslator::explosionBuildings_;
    case kWaterSplash:
      return myTranslator::explosionWatersplsh_;
    default:
      // Kinds outside 0 to 4 land here, so an unknown kind still shows an explosion.
      return myTranslator::explosionBoom5Anim_;
  }
}

int32_t myFrag::toString() const {
  return MemoryManager::cmyFrag;
}

void myFrag::OnCreate() {
  boomImage->setLoop(false);
  startSequence();
}

void myFrag::Reset() {
  myUnit::Reset();
  // The last run left the image hidden on a later frame, so a reused unit must rewind and show it
  // again.
  boomImage->ShowIndex(0);
  boomImage->setVisible(true);
  startSequence();
}

void myFrag::startSequence() {
  boomImage->setFps(kFps);
  boomImage->play();
  // Set on each start, because onComplete removes the callback.
  boomImage->SetOnComplete([this] { onComplete(); });
}

void myFrag::onComplete() {
  boomImage->setVisible(false);
  boomImage->stop();
  boomImage->RemoveOnComplete();
  setDead(true);
}

/*
 * Plays a looping animation, with a sound if it starts on screen, and counts finished loops
 * through a callback until the unit marks itself dead.
 */
#include "Units/Nature/Dust.h"

#include "Units/MemoryManager.h"
#include "framework/Sound/SoundIds.h"
#include "img/atlas/code/otherDustAnim.h"

Dust::Dust(int32_t x, int32_t y) : myUnit(x, y, 10, 10, 10, 10, -1) {
  serverNeeded = false;
  needToSave = false;
}

int32_t Dust::toString() const {
  return MemoryManager::cDust;
}

void Dust::OnCreate() {
  myUnit::OnCreate();
  // A repeated call keeps the running animation and its loop count and plays no second sound.
  if (mImage) return;
  mImage = std::make_shared<otherDustAnim>();
  mImage->setScale(kScale);
  mImage->setLoop(true);
  mImage->SetOnComplete([this] { onLoopEnd(); });
  addChild(mImage);
  mImage->play();
  if (OnScreen()) PlaySound(SoundIds::S_buildings_MAKE_BUILDINGS);
}

void Dust::onLoopEnd() {
  // With numIndex 3, the first four loop ends raise index to 4; the fifth finds 4 > 3 and ends the
  // cloud.
  if (index > numIndex && mImage) {
    mImage->setVisible(false);
    mImage->RemoveOnComplete();
    mImage->stop();
    setDead(true);
  }
  ++index;
}

void Dust::Dispose() {
  if (mImage) {
    // The callback captures this, so it is taken off before the animation is let go.
    mImage->RemoveOnComplete();
    mImage->stop();
    mImage.reset();
  }
  myUnit::Dispose();
}

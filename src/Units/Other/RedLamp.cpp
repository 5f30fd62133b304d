/*
 * Runs a looping lamp animation that ends its own unit. OnCreate picks the sprite by side and
 * hooks onLoopEnd to it, which counts the loops.
 */
#include "Units/Other/RedLamp.h"

#include "Units/MemoryManager.h"
#include "img/atlas/code/otherLampBlue.h"
#include "img/atlas/code/otherLampRed.h"

RedLamp::RedLamp(int32_t x, int32_t y, int32_t side) : myUnit(x, y, 10, 10, 10, 10, side) {
  serverNeeded = false;
  needToSave = false;
  if (red())
    mySortUp = true;
  else
    mySortDown = true;
}

int32_t RedLamp::toString() const {
  return MemoryManager::cRedLamp;
}

void RedLamp::OnCreate() {
  myUnit::OnCreate();
  if (red())
    lamp = std::make_shared<otherLampRed>();
  else
    lamp = std::make_shared<otherLampBlue>();
  lamp->setLoop(true);
  // The callback holds a bare this, so Dispose unhooks it before letting the lamp go.
  lamp->SetOnComplete([this] { onLoopEnd(); });
  addChild(lamp);
  lamp->play();
}

void RedLamp::onLoopEnd() {
  ++index;
  // The 30th loop end still returns here; the 31st goes on.
  if (index <= kLastLoop) return;
  lamp->RemoveOnComplete();
  lamp->stop();
  setDead(true);
}

void RedLamp::Dispose() {
  if (lamp) {
    lamp->RemoveOnComplete();
    lamp->stop();
    lamp.reset();
  }
  myUnit::Dispose();
}

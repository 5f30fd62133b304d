/*
 * Puts a single atlas texture on the map as a unit. The picture is made in OnCreate, not in the
 * constructor, and Dispose drops it before the base cleans up.
 */
#include "Units/Other/Flag.h"

#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Image.h"

Flag::Flag(int32_t x, int32_t y, int32_t side) : myUnit(x, y, 0, 0, 20, 20, side) {
  serverNeeded = false;
  needToSave = false;
}

int32_t Flag::toString() const {
  return MemoryManager::cFlag;
}

void Flag::OnCreate() {
  myUnit::OnCreate();
  image =
      std::make_shared<platform::Image>(myAtlases::getTexture(myTranslator::otherflagsflagpoint00));
  addChild(image);
}

void Flag::Dispose() {
  image.reset();
  myUnit::Dispose();
}

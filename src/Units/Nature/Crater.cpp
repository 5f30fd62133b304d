/*
 * Shows one picture for a limited time and then marks the unit dead. A TIMER order drives the
 * ageing: the constructor and Reset each queue one, and Do counts steps under it until the limit
 * is passed. The picture is made in OnCreate from the look number and dropped in Dispose.
 */
#include "Units/Nature/Crater.h"

#include "Engine/Numbers.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Image.h"

Crater::Crater(int32_t x, int32_t y, int32_t look) : myUnit(x, y, 0, 0, 10, 30, -1), type(look) {
  ObjectCache = true;
  serverNeeded = false;
  needToSave = false;
  mySortUp = true;
  Speed = kStepTicks;
  AddOrder(UnitHandle(), Order::TIMER);
}

// Looks 0 to 5 have a texture each; a number outside that range, negative ones included, falls
// back to the last texture.
std::string Crater::TextureKey(int32_t look) {
  switch (look) {
    case 0:
      return myTranslator::othernatureburn00;
    case 1:
      return myTranslator::othernaturecrates00;
    case 2:
      return myTranslator::othernaturecrates01;
    case 3:
      return myTranslator::othernaturecrates02;
    case 4:
      return myTranslator::othernatureburn00big;
    case 5:
      return myTranslator::othernaturedamage;
    default:
      return myTranslator::othernatureburn01;
  }
}

int32_t Crater::toString() const {
  return MemoryManager::cCrater;
}

void Crater::OnCreate() {
  myUnit::OnCreate();
  image = std::make_shared<platform::Image>(myAtlases::getTexture(TextureKey(type)));
  addChild(image);
}

// The counter has to go back to 0 with the new TIMER order: left at 21, it would end the crater on
// its first step.
void Crater::Reset() {
  myUnit::Reset();
  AddOrder(UnitHandle(), Order::TIMER);
  counter = 0;
}

bool Crater::Do(Order& order) {
  if (order._type != Order::TIMER) return myUnit::Do(order);
  if (!everyNTicks(EventTime, Speed)) return true;
  // Steps 1 to 21 raise the counter from 0 to 21; the 22nd finds 21 > 20 and ends the crater.
  if (counter > kLastStep) {
    setDead(true);
    return false;
  }
  ++counter;
  return true;
}

void Crater::Dispose() {
  image.reset();
  myUnit::Dispose();
}

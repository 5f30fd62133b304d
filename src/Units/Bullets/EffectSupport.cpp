/*
 * Lets effects run without a world, on the main juggler and with a fixed 0 for chance.
 */
#include "Units/Bullets/EffectSupport.h"

#include <random>

#include "Engine/WARWorld.h"

platform::Juggler& EffectSupport::juggler(const WARWorld* world) {
  return world ? world->juggler() : platform::Juggler::main();
}

double EffectSupport::random(WARWorld* world) {
  if (!world) return 0;
  return std::uniform_real_distribution<double>(0, 1)(world->Random());
}

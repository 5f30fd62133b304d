/*
 * Divides the generator's next draw by 2^32, so the largest 32-bit value stays below 1.
 */
#include "Engine/WorldRandom.h"

#include "Engine/WARWorld.h"

double worldRandomUnit(WARWorld* world) {
  if (!world) return 0;
  return static_cast<double>(world->Random()()) / 4294967296.0;
}

/*
 * Teaches the unit factory to make map objects and markers from a type code. Each entry is a
 * lambda with the factory's common signature of position, number and optional identifier, and it
 * passes on just the arguments its class takes.
 */
#include "Units/Other/MapMarkerKinds.h"

#include <memory>

#include "Units/MemoryManager.h"
#include "Units/Nature/Crater.h"
#include "Units/Nature/Dust.h"
#include "Units/Other/CommandSignalGreen.h"
#include "Units/Other/CommandSignalRed.h"
#include "Units/Other/Flag.h"
#include "Units/Other/RedLamp.h"
#include "Units/Other/Title.h"
#include "Units/Other/Zone.h"

namespace {

using M = MemoryManager;
using Id = std::optional<std::string>;

}  // namespace

void MapMarkerKinds::RegisterKinds() {
  M::RegisterKind(M::cDust, [](int32_t x, int32_t y, int32_t, const Id&) {
    return std::make_shared<Dust>(x, y);
  });
  // The third argument, a side for flags and lamps, carries the crater's look here.
  M::RegisterKind(M::cCrater, [](int32_t x, int32_t y, int32_t look, const Id&) {
    return std::make_shared<Crater>(x, y, look);
  });
  // The identifier must get through, since the zone compares it with "zone1" and "zone2" to choose
  // the mission's outcome.
  M::RegisterKind(M::cZone, [](int32_t x, int32_t y, int32_t, const Id& id) {
    return std::make_shared<Zone>(x, y, id);
  });
  M::RegisterKind(M::cFlag, [](int32_t x, int32_t y, int32_t side, const Id&) {
    return std::make_shared<Flag>(x, y, side);
  });
  // The side also picks the colour: -1 gives red.
  M::RegisterKind(M::cRedLamp, [](int32_t x, int32_t y, int32_t side, const Id&) {
    return std::make_shared<RedLamp>(x, y, side);
  });
  M::RegisterKind(M::cCommandSignalGreen, [](int32_t x, int32_t y, int32_t, const Id&) {
    return std::make_shared<CommandSignalGreen>(x, y);
  });
  M::RegisterKind(M::cCommandSignalRed, [](int32_t x, int32_t y, int32_t, const Id&) {
    return std::make_shared<CommandSignalRed>(x, y);
  });
  M::RegisterKind(M::cTitle, [](int32_t x, int32_t y, int32_t, const Id& id) {
    return std::make_shared<Title>(x, y, id);
  });
}

/*
 * Registers the functions that make the economy's objects under their kind ids, the worker kinds
 * first.
 */
#include "Units/Nature/EconomyKinds.h"

#include <memory>
#include <optional>
#include <string>

#include "Primitives/BuildingFoundation.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Miner.h"
#include "Units/Nature/Tiberium.h"
#include "Units/WorkerKinds.h"

namespace {

using M = MemoryManager;
using Id = std::optional<std::string>;

}  // namespace

void EconomyKinds::RegisterKinds() {
  WorkerKinds::RegisterKinds();
  // A tree needs the world to draw its look, hence the world variant of the registration; the side
  // and the id are ignored.
  M::RegisterWorldKind(M::cTiberium, [](WARWorld* world, int32_t x, int32_t y, int32_t, const Id&) {
    return std::make_shared<Tiberium>(x, y, world);
  });
  // An absent id is passed on as an empty string.
  M::RegisterKind(M::cMiner, [](int32_t x, int32_t y, int32_t side, const Id& id) {
    return std::make_shared<Miner>(x, y, side, id.value_or(std::string()));
  });
  M::RegisterKind(M::cBuildingFoundation, [](int32_t x, int32_t y, int32_t side, const Id& id) {
    return std::make_shared<BuildingFoundation>(x, y, side, id.value_or(std::string()));
  });
}

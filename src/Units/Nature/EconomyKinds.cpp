#include "Units/Nature/EconomyKinds.h"

#include <memory>
#include <optional>
#include <string>

#include "Units/MemoryManager.h"
#include "Units/Nature/Tiberium.h"

namespace {

using M = MemoryManager;
using Id = std::optional<std::string>;

}  // namespace

void EconomyKinds::RegisterKinds() {
  M::RegisterKind(M::cTiberium, [](int32_t x, int32_t y, int32_t, const Id&) {
    return std::make_shared<Tiberium>(x, y);
  });
}

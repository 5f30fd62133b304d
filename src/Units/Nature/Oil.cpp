#include "Units/Nature/Oil.h"

#include "Units/MemoryManager.h"
#include "img/atlas/code/otherOil.h"

namespace {

constexpr int32_t kOilWidth = 50;
constexpr int32_t kOilHeight = 70;

}  // namespace

// The picture is built with its frames reversed, so that the last frame is the full patch.
Oil::Oil(int32_t x, int32_t y)
    : GrowingStock(x, y, kOilWidth, kOilHeight, kSide, std::make_shared<otherOil>(true)) {
  mySortUp = true;
  MaxHealthOil = maxIndex();
}

int32_t Oil::toString() const {
  return MemoryManager::cOil;
}

bool Oil::DamageDistance(int32_t, double) {
  return !takeStage();
}

bool Oil::Do(Order& order) {
  return order._type == Order::BUILD && grow();
}

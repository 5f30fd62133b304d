#include "Units/Nature/Oil.h"

#include "Engine/Numbers.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/otherOil.h"

namespace {

constexpr int32_t kOilWidth = 50;
constexpr int32_t kOilHeight = 70;

}  // namespace

// The picture is built with its frames reversed, so that the last frame is the full patch.
Oil::Oil(int32_t x, int32_t y) : myUnit(x, y, 0, 0, kOilWidth, kOilHeight, kSide) {
  serverNeeded = false;
  myTransparent = true;
  needCircle = false;
  frozenProof = true;
  needTile = false;
  mySortUp = true;
  mouseEnabled = true;
  image_ = std::make_shared<otherOil>(true);
  image_->ShowIndex(0);
  addChild(image_);
  maxIndex_ = image_->numFrames();
  MaxHealthOil = maxIndex_;
  Speed = kFirstGrowthPeriod;
  AddOrder(this, Order::BUILD);
}

int32_t Oil::toString() const {
  return MemoryManager::cOil;
}

bool Oil::DamageDistance(int32_t, double) {
  if (full()) AddOrder(this, Order::BUILD);
  speedm_ = 0;
  if (tiberiumHealth <= 0) return true;
  --tiberiumHealth;
  if (image_) image_->ShowIndex(tiberiumHealth);
  Speed = kRegrowthPeriod;
  return false;
}

void Oil::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  if (code == Order::DEAD) setDead(true);
  myUnit::AddOrder(target, code, point, net);
}

bool Oil::Do(Order& order) {
  return order._type == Order::BUILD && grow();
}

// A growth step shows the frame of the current stage before raising the stage, so the first step
// after a stroke leaves the picture as the stroke left it.
bool Oil::grow() {
  if (tiberiumHealth >= maxIndex_) return true;
  ++index_;
  if (!everyNTicks(index_, Speed)) return true;
  ++speedm_;
  if (image_) {
    image_->ShowIndex(tiberiumHealth);
    tiberiumHealth = image_->currentFrame() + 1;
  }
  if (tiberiumHealth == maxIndex_) {
    busy = nullptr;
    return false;
  }
  if (speedm_ > kReservationSteps) busy = nullptr;
  return true;
}

void Oil::InsertIntoScene() {
  myTransparent = true;
  myUnit::InsertIntoScene();
}

void Oil::Dispose() {
  if (image_) {
    removeChild(image_.get(), true);
    image_.reset();
  }
  myUnit::Dispose();
}

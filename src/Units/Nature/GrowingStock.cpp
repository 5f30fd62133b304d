/*
 * Keeps a stock that gatherers lower one stage at a time and that a BUILD order raises again. The
 * constructor queues the first BUILD order, grow runs under it until the store is full, and
 * takeStage queues a new one when it takes from a full store. Strokes and growth share the stock,
 * the shown frame, the period in Speed and the step count that ends a reservation. Saving writes
 * all of these, because none can be fully told from the others.
 */
#include "Units/Nature/GrowingStock.h"

#include <algorithm>
#include <pugixml.hpp>
#include <string>

#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/mySeparateImage.h"
#include "platform/Log.h"

GrowingStock::GrowingStock(int32_t x, int32_t y, int32_t width, int32_t height, int32_t side,
                           std::shared_ptr<mySeparateImage> image)
    : myUnit(x, y, 0, 0, width, height, side), image_(std::move(image)) {
  serverNeeded = false;
  myTransparent = true;
  needCircle = false;
  frozenProof = true;
  needTile = false;
  mouseEnabled = true;
  image_->ShowIndex(0);
  addChild(image_);
  // The full stage is one above the last frame index. With 5 frames the store starts at stock 1
  // showing frame 0, and four growth steps show frames 1 to 4 and bring the stock to 5.
  maxIndex_ = image_->numFrames();
  Speed = kFirstGrowthPeriod;
  AddOrder(this, Order::BUILD);
}

void GrowingStock::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point,
                            bool net) {
  // The store is marked dead at once, without waiting for the order to be carried out; the order
  // is still passed on.
  if (code == Order::DEAD) setDead(true);
  myUnit::AddOrder(target, code, point, net);
}

bool GrowingStock::takeStage() {
  // This test must come before the stock is lowered. Growth ends its order at the full stage, so
  // only a full store needs a new one; below that the earlier BUILD order is still at work.
  if (full()) AddOrder(this, Order::BUILD);
  // Even a stroke that finds nothing restarts the count, which prolongs the reservation.
  speedm_ = 0;
  if (tiberiumHealth <= 0) return false;
  --tiberiumHealth;
  if (image_) image_->ShowIndex(tiberiumHealth);
  Speed = kRegrowthPeriod;
  return true;
}

// A growth step shows the frame of the current stage before raising the stage, so the first step
// after a stroke leaves the picture as the stroke left it.
bool GrowingStock::grow() {
  if (tiberiumHealth >= maxIndex_) return true;
  ++index_;
  if (!everyNTicks(index_, Speed)) return true;
  ++speedm_;
  if (image_) {
    image_->ShowIndex(tiberiumHealth);
    // The new stock comes from the frame just shown: stock 3 shows frame 3 and becomes 4.
    tiberiumHealth = image_->currentFrame() + 1;
  }
  if (tiberiumHealth == maxIndex_) {
    busy = nullptr;
    return false;
  }
  // The count has to exceed 4, so the fifth growth step after the last stroke frees the store,
  // unless it fills up earlier.
  if (speedm_ > kReservationSteps) busy = nullptr;
  return true;
}

void GrowingStock::replaceImage(std::shared_ptr<mySeparateImage> image) {
  if (!image_) return;
  // The frame is read before the old picture goes, so the new one shows the same stage. maxIndex_
  // is not taken anew, so the full stage stays that of the first picture.
  const int frame = image_->currentFrame();
  removeChild(image_.get(), true);
  image_ = std::move(image);
  image_->ShowIndex(frame);
  addChild(image_);
}

void GrowingStock::InsertIntoScene() {
  myTransparent = true;
  myUnit::InsertIntoScene();
}

void GrowingStock::Dispose() {
  if (image_) {
    removeChild(image_.get(), true);
    image_.reset();
  }
  myUnit::Dispose();
}

std::string GrowingStock::SaveAdditionalData() {
  using SaveFields::Field;
  // The three growth numbers are read back by position, so their order here must match
  // RestoreAdditionalData.
  std::string text = myUnit::SaveAdditionalData() + Field("stock", tiberiumHealth) +
                     Field("growth", SaveFields::Triple({index_, speedm_, Speed}));
  // A stroke shows the stage it leaves, a growth step the one before: the stock alone does not
  // tell the frame.
  if (image_) text += Field("frame", image_->currentFrame());
  if (const myUnit* holder = busy.get()) text += Field("busy", holder->ItemIndex());
  return text;
}

void GrowingStock::RestoreAdditionalData(const pugi::xml_node& element) {
  myUnit::RestoreAdditionalData(element);
  if (!ExactSave(element)) return;
  SaveFields::Read(element, "stock", tiberiumHealth);
  if (tiberiumHealth < 0 || tiberiumHealth > maxIndex_) {
    platform::Log::warning("save: stock " + std::to_string(tiberiumHealth) + " of store " +
                           std::to_string(ItemIndex()) + " out of 0 to " +
                           std::to_string(maxIndex_) + ", kept in it");
    // With a full stage of 5, a saved 7 becomes 5 and a saved -1 becomes 0, which keeps full() and
    // the frame choice below within range.
    tiberiumHealth = std::clamp(tiberiumHealth, 0, maxIndex_);
  }
  if (const auto growth = SaveFields::ReadTriple(element, "growth")) {
    index_ = (*growth)[0];
    speedm_ = (*growth)[1];
    Speed = (*growth)[2];
  }
  if (image_) {
    // Saves without the frame show the frame of the stage, the last one for a full store.
    int32_t frame = std::min(tiberiumHealth, image_->numFrames() - 1);
    // The fallback for a full store of 5 frames is min(5, 4) = 4; a saved frame replaces it.
    SaveFields::Read(element, "frame", frame);
    image_->ShowIndex(frame);
  }
  if (const std::optional<myUnit*> holder = SaveFields::ReadUnit(world(), element, "busy"))
    busy = *holder;
}

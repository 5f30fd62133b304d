#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/myUnit.h"

class mySeparateImage;

// A neutral store that grows back: a tree or an oil patch. Its stock is a stage that is also the
// shown frame of its picture: a stroke takes one stage, it grows back one stage per period, and
// taking never removes it. One gatherer at a time reserves it. Only a DEAD order takes it off
// the map.
class GrowingStock : public myUnit {
 public:
  // Ticks per growth step while the store has never been taken from, and once it has.
  static constexpr int32_t kFirstGrowthPeriod = 2;
  static constexpr int32_t kRegrowthPeriod = 1050;

  // The picture's frames run from empty to full; its frame count is the full stage.
  GrowingStock(int32_t x, int32_t y, int32_t width, int32_t height, int32_t side,
               std::shared_ptr<mySeparateImage> image);

  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  void InsertIntoScene() override;
  // A full store grows only under a BUILD order.
  int32_t RestingTicks() const override { return PassedTicks::kUntilWoken; }
  void Dispose() override;
  // The stock, the growth and the reservation.
  std::string SaveAdditionalData() override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;

  // The store's own full stage: the frame count its picture had when it was made.
  int32_t maxIndex() const { return maxIndex_; }
  bool full() const { return tiberiumHealth == maxIndex_; }
  const mySeparateImage* image() const { return image_.get(); }

  // The stock left.
  int32_t tiberiumHealth = 1;
  // The gatherer that reserved the store.
  UnitHandle busy;

 protected:
  // A stroke: takes one stage and slows the growth; false when nothing was left to take.
  bool takeStage();
  // One growth step of the BUILD order; false once the store is full again.
  bool grow();
  // The growth counter: it runs on every growth tick while the store is not full.
  int32_t growthCount() const { return index_; }
  // Shows another picture at the current frame.
  void replaceImage(std::shared_ptr<mySeparateImage> image);

 private:
  // Growth steps after a stroke that end a reservation.
  static constexpr int32_t kReservationSteps = 4;

  std::shared_ptr<mySeparateImage> image_;
  int32_t maxIndex_ = 0;
  // The growth counter.
  int32_t index_ = 0;
  // Growth steps since the last stroke.
  int32_t speedm_ = 0;
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Engine/myUnit.h"

class mySeparateImage;

// An oil patch on the water. Its oil is a stage that is also the shown frame of its picture: a
// stroke takes one stage, the patch grows back one stage per period, and pumping never removes
// it. One tanker at a time reserves it. Only a DEAD order takes it off the map.
class Oil : public myUnit {
 public:
  // The stage of a full patch: the frame count of the picture of the patch made last; 0 before
  // any.
  static inline int32_t MaxHealthOil = 0;
  static void ResetStatics() { MaxHealthOil = 0; }

  // Ticks per growth step while the patch has never been pumped, and once it has.
  static constexpr int32_t kFirstGrowthPeriod = 2;
  static constexpr int32_t kRegrowthPeriod = 1050;

  // Oil patches belong to this side whatever side they are made for.
  static constexpr int32_t kSide = 10;

  Oil(int32_t x, int32_t y);

  int32_t toString() const override;
  int32_t GetLayer() const override { return 2; }
  // A stroke or a blast; true only when the patch had no oil left.
  bool DamageDistance(int32_t code, double distance) override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  void InsertIntoScene() override;
  void Dispose() override;
  const char* typeName() const override { return "Oil"; }

  int32_t maxIndex() const { return maxIndex_; }
  bool full() const { return tiberiumHealth == maxIndex_; }
  const mySeparateImage* image() const { return image_.get(); }

  // The oil left.
  int32_t tiberiumHealth = 1;
  // The tanker that reserved the patch.
  UnitHandle busy;

 private:
  // Growth steps after a stroke that end a reservation.
  static constexpr int32_t kReservationSteps = 4;

  bool grow();

  std::shared_ptr<mySeparateImage> image_;
  int32_t maxIndex_ = 0;
  // The growth counter.
  int32_t index_ = 0;
  // Growth steps since the last stroke.
  int32_t speedm_ = 0;
};

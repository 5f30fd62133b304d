#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/myUnit.h"

class mySeparateImage;

// A tree. Its wood is a stage that is also the shown frame of its picture: a worker's stroke takes
// one stage, the tree grows back one stage per period, and cutting never removes it. One worker
// at a time reserves it. Only a DEAD order takes it off the map.
class Tiberium : public myUnit {
 public:
  // The stage of a full tree: the frame count of the picture of the tree made last; 0 before any.
  static inline int32_t MaxHealthTiberium = 0;
  static void ResetStatics() { MaxHealthTiberium = 0; }

  // Ticks per growth step while the tree has never been cut, and once it has.
  static constexpr int32_t kFirstGrowthPeriod = 2;
  static constexpr int32_t kRegrowthPeriod = 1050;

  // Trees belong to side 10 whatever side they are made for.
  Tiberium(int32_t x, int32_t y);

  int32_t toString() const override;
  int32_t GetLayer() const override;
  // Only the workers may be sent against a tree.
  bool CanUserAttack(myUnit* selected) override;
  // A stroke or a blast; true only when the tree had no wood left.
  bool DamageDistance(int32_t code, double distance) override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  void InsertIntoScene() override;
  void Dispose() override;
  const char* typeName() const override { return "Tiberium"; }

  // Whether the tree shows the dead-land look.
  bool IsNecro() const { return isNecro_; }
  void setIsNecro(bool necro);
  // The tree's own full stage: the frame count its picture had when it was made.
  int32_t maxIndex() const { return maxIndex_; }
  bool full() const { return tiberiumHealth == maxIndex_; }
  bool shaking() const { return shakeFrom_.has_value(); }
  const mySeparateImage* image() const { return image_.get(); }

  // The wood left.
  int32_t tiberiumHealth = 1;
  // The worker that reserved the tree.
  UnitHandle busy;

 private:
  static constexpr int32_t kShakeTicks = 10;
  // Growth steps after a stroke that end a reservation.
  static constexpr int32_t kReservationSteps = 4;
  // At this stage or below a stroke changes the look to the striker's faction.
  static constexpr int32_t kLookStage = 2;

  static std::shared_ptr<mySeparateImage> pickLook(bool necro);

  bool grow();
  bool shakeEnd();
  void shake();

  std::shared_ptr<mySeparateImage> image_;
  int32_t maxIndex_ = 0;
  // The growth counter.
  int32_t index_ = 0;
  // Growth steps since the last stroke.
  int32_t speedm_ = 0;
  bool isNecro_ = false;
  // The position before the shake, while the tree shakes.
  std::optional<myPoint> shakeFrom_;
};

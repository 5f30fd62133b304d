#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Units/Nature/GrowingStock.h"

class WARWorld;
class mySeparateImage;

// A tree: its wood is the stock, one worker at a time reserves it, and a stroke shakes it or, low
// on wood, turns it to the striker's look.
class Tiberium : public GrowingStock {
 public:
  // The stage of a full tree: the frame count of the picture of the tree made last; 0 before any.
  static inline int32_t MaxHealthTiberium = 0;
  // The largest full stage of the trees made since the last reset: no tree holds more.
  static inline int32_t LargestStock = 0;
  static void ResetStatics() {
    MaxHealthTiberium = 0;
    LargestStock = 0;
  }

  // Trees belong to side 10 whatever side they are made for; the look is drawn from the
  // generator of the world the tree is made for (the first look without one).
  Tiberium(int32_t x, int32_t y, WARWorld* world);

  int32_t toString() const override;
  int32_t GetLayer() const override;
  // Only the workers may be sent against a tree.
  bool CanUserAttack(myUnit* selected) override;
  // A stroke or a blast; true only when the tree had no wood left.
  bool DamageDistance(int32_t code, double distance) override;
  bool Do(Order& order) override;
  // The look and a shake under way.
  std::string SaveAdditionalData() override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;
  const char* typeName() const override { return "Tiberium"; }

  // Whether the tree shows the dead-land look.
  bool IsNecro() const { return isNecro_; }
  void setIsNecro(bool necro);
  bool shaking() const { return shakeFrom_.has_value(); }

 private:
  static constexpr int32_t kShakeTicks = 10;
  // At this stage or below a stroke changes the look to the striker's faction.
  static constexpr int32_t kLookStage = 2;

  Tiberium(int32_t x, int32_t y, int look);
  static int randomLook(WARWorld* world);
  static std::shared_ptr<mySeparateImage> makeLook(bool necro, int look);

  bool shakeEnd();
  void shake();

  // Which of the four pictures of its kind of land the tree shows.
  int look_;
  bool isNecro_ = false;
  // The position before the shake, while the tree shakes.
  std::optional<myPoint> shakeFrom_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Primitives/Ship.h"
#include "Units/ShipData.h"

// A warship by its row of the ship table. It shows its side to the target and fires bursts of
// three stone cores along its hull: from the middle, then towards the bow, then towards the
// stern. Its own burst counter replaces the reload gate of the ship base.
class Warship : public Ship {
 public:
  // Broadside ticks after the last shot of a burst before the next burst; a new ship fires at
  // once.
  static constexpr int32_t kReload = 80;
  static constexpr int32_t kBurst = 3;
  // The distance between two shots of a burst along the hull.
  static constexpr double kShotSpacing = 20;
  // Own ticks between two frames of the wake.
  static constexpr int32_t kWakePeriod = 10;

  Warship(const ShipData& data, int32_t x, int32_t y, int32_t side, std::string guid = {});

  const ShipData& data() const { return data_; }
  int32_t toString() const override { return data_.code; }
  void OnCreate() override;
  void MoveUnit(double dx, double dy, myPoint& centre) override;
  bool MoveDone(int32_t code, const myPoint& end) override;
  void TryFire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
               double distance) override;
  void Fire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
            double distance) override;
  void Dispose() override;
  // The burst under way and the wake's step.
  std::string SaveAdditionalData() override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;

  const mySeparateImage* wake() const { return wake_.get(); }

  int32_t indexFire = kReload;
  int32_t indexFireCount = 0;
  int32_t indexAnimation = 0;

 private:
  static constexpr int32_t kWakeFrames = 3;

  void wakeStep();

  const ShipData& data_;
  std::shared_ptr<mySeparateImage> wake_;
};

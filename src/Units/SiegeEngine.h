#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Primitives/Vehicle.h"
#include "Units/SiegeEngineData.h"

// The one implementation of the two siege engines: the row sets the constants and sprites; the
// machine swaps between its track (in two wheel phases while it drives) and its attack sprite,
// whose frames wind up one step per shot of the reload gate until the last step launches the
// projectile. The fire cycle runs on from one target to the next and into a pooled next life.
class SiegeEngine : public Vehicle {
 public:
  SiegeEngine(const SiegeEngineData& data, int32_t x, int32_t y, int32_t side,
              std::string guid = {});

  const SiegeEngineData& data() const { return data_; }

  int32_t toString() const override { return data_.code; }
  void OnCreate() override;
  void Reset() override;
  void FireDistance(bool firing) override;
  void TryFire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
               double distance) override;
  void Fire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
            double distance) override;
  void FireDone(myUnit* target) override;
  void MoveUnit(double dx, double dy, myPoint& centre) override;
  void TurnTrack() override;
  void Dispose() override;

  std::shared_ptr<mySeparateImage> trackBitmap2;
  std::shared_ptr<mySeparateImage> imageAttack;
  int32_t indexFire = 0;
  int32_t indexMove = 0;

 private:
  static constexpr int32_t kWheelPeriod = 4;

  void showAttack();
  void showTrack();
  void launch(const myPoint& target, myUnit* targetUnit);
  int32_t heading() const;

  const SiegeEngineData& data_;
};

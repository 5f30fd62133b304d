#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Primitives/Ship.h"
#include "Units/ShipData.h"

class Oil;

// An oil tanker by its row of the ship table. It pumps oil from the oil patches on the water,
// carries a load of more than `woodMax` to the nearest finished shipyard of its faction and its
// side, and looks for the next patch. The tankers of every side but the local player's set
// themselves to work after standing idle for a while. Its load and home are not saved.
class TankerUnit : public Ship {
 public:
  static constexpr int32_t woodPerFire = 5;
  static constexpr int32_t woodMax = woodPerFire * 5;
  // Idle ticks after which a tanker of another side looks for oil by itself.
  static constexpr int32_t kIdleBeforeWork = 200;
  // The near search takes only full patches closer than this; the area search any patch with
  // oil closer than the second.
  static constexpr double kNearOil = 90;
  static constexpr double kFarOil = 600;
  // The area search scores a patch by its oil over its distance in these units.
  static constexpr double kScoreDistance = 200;

  TankerUnit(const ShipData& data, int32_t x, int32_t y, int32_t side, std::string guid = {});

  const ShipData& data() const { return data_; }
  int32_t toString() const override { return data_.code; }
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  void Fire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
            double distance) override;
  void Idle() override;
  // Its idle ticks count towards going to work.
  int32_t RestingTicks() const override { return 0; }

  // The oil load.
  int32_t wood = 0;
  // The shipyard the tanker unloads at.
  UnitHandle home;
  // The tanker unloads closer than this to its home's centre.
  double MinDistanceToLoad = 100;
  // Ticks with an empty queue since an order was last added.
  int32_t idleFlag = 0;

 private:
  bool setOff();
  myUnit* nearestHome() const;
  bool carryHome();
  bool findTiberium();
  bool findTiberiumGlobal();
  Oil* FindTiberium() const;
  void pumpOn(Oil& patch);
  void release(myUnit* target);

  const ShipData& data_;
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Units/BuildingKind.h"
#include "Units/ShipyardData.h"

namespace pugi {
class xml_node;
}

// A shipyard by its row of the shipyard table: the production building of the tankers and
// warships. Finished, it gives its side 10 oil; the kind that seeks water then casts rays around
// itself for the direction of open water, moves its rally flag there and lets every new ship
// out that way, hidden until the ship is out.
class ShipyardKind : public Factory {
 public:
  static constexpr double kOilGrant = 10;
  // The rays of the water search and their length.
  static constexpr int kRays = 16;
  static constexpr double kRayLength = 150;

  ShipyardKind(const ShipyardData& data, int32_t x, int32_t y, int32_t side, std::string guid = {});

  const ShipyardData& shipyard() const { return yard_; }
  bool Do(Order& order) override;
  // A shipyard read back from a save replays its construction without a second grant.
  void RestoreAdditionalData(const pugi::xml_node& element) override;

  // The point out on the water, and its direction in radians from +x towards +y; none until the
  // search finds a run of water wider than one ray.
  std::optional<myPoint> waterPoint;
  std::optional<double> waterAngle;
  // The move of a ship per exit step.
  double waterX;
  double waterY;

 protected:
  // The saved flag already stands out on the water: only the way out is found again.
  void resumeWork() override {
    if (yard_.seeksWater) findWater();
  }

 private:
  bool TestWater();
  // Sets the way out toward the open water; false when there is none to find.
  bool findWater();
  bool landRay(const myPoint& centre, double angle) const;
  bool anyWater(const myPoint& centre) const;
  bool launchStep(Order& order);
  bool release(Order& order);
  // The heading a ship shows while it leaves.
  double exitHeading() const;

  const ShipyardData& yard_;
  bool restored_ = false;
};

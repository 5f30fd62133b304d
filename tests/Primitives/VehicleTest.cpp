/*
 * Follows one attack by a vehicle whose turret turns apart from its track: aiming, the first shot,
 * the recoil, the way back and the reload. The test's own vehicle notes the tick of each shot and
 * then hands over to Vehicle::Fire, so the normal firing still happens and the reload can be read
 * from the differences.
 */
#include "Primitives/Vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/mySeparateImage.h"
#include "Units/MachineWorld.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"

namespace {

// A machine with a turret over its track, as no kind of today has one, that counts its shots.
class TurretVehicle : public Vehicle {
 public:
  TurretVehicle(int32_t x, int32_t y, int32_t side) : Vehicle(x, y, 0, 0, 40, 40, side) {
    AttackSpeed = 10;
    AttackDistance = 300;
    // Each call makes a new image, so track and turret can show different frames and positions
    // although they use the same textures.
    trackBitmap = sprite();
    gaussBitmap = sprite();
  }
  void Fire(const myPoint& source, const myPoint& target, myUnit* unit, double angle,
            double distance) override {
    shots.push_back(EventTime);
    Vehicle::Fire(source, target, unit, angle, distance);
  }

  std::vector<int32_t> shots;

 private:
  static std::shared_ptr<mySeparateImage> sprite() {
    return std::make_shared<mySeparateImage>(
        myAtlases::getTextures(myTranslator::unitsHumBallistaBase_));
  }
};

class VehicleTest : public MachineWorld {
 protected:
  TurretVehicle& turretVehicle(double cx, double cy) {
    auto unit = std::make_shared<TurretVehicle>(0, 0, 1);
    // The vehicle is made at the origin and moved by its centre before it enters the world.
    moveCentre(*unit, cx, cy);
    world->AddObject(unit);
    return *unit;
  }
};

TEST_F(VehicleTest, ATurretAimsAloneRecoilsTwoPixelsFromTheTargetAndComesBack) {
  TurretVehicle& machine = turretVehicle(300, 600);
  Soldier& enemy = target(M::cSkeleton, 500, 600);
  tick();
  // The resting place is the measure for both the recoil and the return, so it is read before the
  // attack starts.
  const double restX = machine.gaussBitmap->x(), restY = machine.gaussBitmap->y();
  machine.AddOrderUser(&enemy, Order::FIRE, enemy.GetCenterPoint());
  // Stops on the very tick of the first shot, while the turret is still pushed back by the full
  // two pixels.
  for (int i = 0; i < 40 && machine.shots.empty(); ++i) tick();
  ASSERT_EQ(machine.shots.size(), 1u);
  // The turret turned to the east; the track did not.
  EXPECT_EQ(machine.gaussBitmap->currentFrame(), 4);
  EXPECT_EQ(machine.trackBitmap->currentFrame(), 0);
  // Away from the target, which lies east.
  EXPECT_NEAR(machine.gaussBitmap->x() - restX, -2, 1e-9);
  EXPECT_NEAR(machine.gaussBitmap->y() - restY, 0, 1e-9);
  EXPECT_TRUE(machine.OrderExist(Order::TANK_GAUSBACK));
  while (machine.OrderExist(Order::TANK_GAUSBACK)) tick();
  // The return happens on a multiple of 8 and not a fixed time after the shot.
  EXPECT_EQ(machine.EventTime % 8, 0);
  EXPECT_NEAR(machine.gaussBitmap->x(), restX, 1e-9);
  EXPECT_NEAR(machine.gaussBitmap->y(), restY, 1e-9);
  for (int i = 0; i < 40 && machine.shots.size() < 3; ++i) tick();
  ASSERT_EQ(machine.shots.size(), 3u);
  // A reload of 10 means that more than 10 ticks must pass: a shot at tick 30 is followed by one
  // at 41.
  EXPECT_EQ(machine.shots[2] - machine.shots[1], 11);
}

}  // namespace

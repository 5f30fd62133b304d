#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Primitives/Defence.h"
#include "Units/TowerData.h"

class mySeparateImage;

// The one implementation of the six towers of both factions over the tower base: the row of the
// kind's data sets its constants and pictures and picks what a shot is. A turret kind turns its
// turret to the target and fires once it faces it; the gun tower fires without turning; the
// others leave their FIRE order to the base. Every shooting kind launches its projectile on
// every third shot. The named classes are one-line leaves over this.
class TowerKind : public Defence {
 public:
  TowerKind(const TowerData& data, int32_t x, int32_t y, int32_t side, std::string guid = {});

  const TowerData& data() const { return data_; }
  // The work animation or turret, and the fire sequence, once made.
  mySeparateImage* workSprite() const { return work_.get(); }
  mySeparateImage* fireSprite() const { return fire_.get(); }
  // A turret that has faced a living target since its last target died.
  bool turretReady() const { return ready_; }
  // Steps 1, 2, 0 with every shot; the projectile leaves on 2.
  int32_t fireCounter() const { return fireCounter_; }

  int32_t toString() const override { return data_.code; }
  // The tall layer, finished or not.
  int32_t GetLayer() const override;
  std::shared_ptr<platform::Image> GetBuildingColor(int32_t colorId) override;
  void Dispose() override;
  void OrderRemove(int32_t code) override;
  // Any FIRE stops the turret's idle sweep, also one the base then refuses.
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  void FireDone(myUnit* target) override;
  void Fire(const myPoint& source, const myPoint& point, myUnit& target) override;

 protected:
  void resumeWork() override {
    Defence::resumeWork();
    finish();
  }

 private:
  // A target is kept until it walks this many reaches away.
  static constexpr double kKeepReach = 1.2;

  void finish();
  void raiseOverlay();
  bool turretStep(const Order& order);
  bool gunStep(const Order& order);
  bool outOfKeepingReach(const myUnit& target) const;
  void turnTo(const myUnit& target);
  void showTurretShot();
  void showGunShot();
  void launch(const myPoint& source, const myPoint& point, myUnit& target);
  static void drop(std::shared_ptr<mySeparateImage>& sprite);

  const TowerData& data_;
  std::shared_ptr<mySeparateImage> work_;
  std::shared_ptr<mySeparateImage> fire_;
  bool ready_ = false;
  int32_t fireCounter_ = 0;
};

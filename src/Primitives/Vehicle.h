#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Primitives/WARUnit.h"
#include "pathfinding/Node.h"

class mySeparateImage;

// The base of the land machines: a heavy fighting unit drawn by a track sprite, with an optional
// turret over it. It walks land paths as a chain of waypoint orders, turns its track on the spot
// before it drives, aims with the track or the turret before a shot, shoots through a reload
// gate, returns to its waiting place after an automatic attack and leaves a crater and a fire
// when it is destroyed. Nothing heals a machine: its repair order only shows the health bar
// until the machine is whole, which in play it never is again.
class Vehicle : public WARUnit {
 public:
  Vehicle(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
          std::string guid = {}, Health health = Health());

  bool isVehicle() const override { return true; }
  int32_t GetLayer() const override { return 1; }

  void Reset() override;
  void OnCreate() override;
  bool TurnFactory(double angle) override;
  bool Repair(bool fromServer) override;
  // True while the machine stands and fires, false when it is sent to drive.
  virtual void FireDistance(bool firing) {}
  void Appeared() override;
  // Each drive step in which the track turns instead of moving.
  virtual void TurnTrack() {}
  void FireDone(myUnit* target) override;
  bool Do(Order& order) override;
  // The reload gate: `Fire` at most once every `AttackSpeed` + 1 own ticks.
  virtual void TryFire(const myPoint& source, const myPoint& target, myUnit* targetUnit,
                       double angle, double distance);
  virtual void Fire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
                    double distance);
  void Select(int32_t group) override;
  void ClearMoveAroundPoints() { moveArroundPoints.reset(); }
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool MoveDone(int32_t code, const myPoint& end) override;
  void Dispose() override;

  std::shared_ptr<mySeparateImage> trackBitmap;
  std::shared_ptr<mySeparateImage> gaussBitmap;
  // Aim with the turret, when there is one, rather than with the track.
  bool MoveGaus = true;
  bool explosionOnDead = true;
  int32_t sFire;
  int32_t vehicle_reporting = -1;
  int32_t sboom = -1;
  int32_t sLaugh = -1;
  // Pending waypoints of the current land path; the last one is visited next.
  std::optional<std::vector<Node>> moveArroundPoints;

 protected:
  // The sprite that turns to aim, or null when the machine aims without turning.
  mySeparateImage* aimSprite() const;
  int32_t lastShot() const { return lastShot_; }

 private:
  bool drive(Order& order);
  bool steer(const myPoint& point, int32_t code);
  bool attack(Order& order);
  bool recoilBack(const Order& order);
  bool queueMove(std::optional<myPoint>& point);
  void leaveWreck();
  void tellCell();
  // A uniform number in [0, 1) from the world's generator; 0 without a world.
  double randomUnit();

  int32_t lastShot_ = 0;
};

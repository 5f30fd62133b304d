#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Primitives/WARUnit.h"
#include "pathfinding/Node.h"

class mySeparateImage;

// The base of every unit on water: warships and tankers. One hull sprite with a frame per
// heading turns frame by frame towards where the ship goes, while it goes. Moves are planned on
// the water grid, an idle ship rocks gently, shots pass a reload gate the kinds may replace, and
// a ship sinks through its wreck sequence before it leaves the map.
class Ship : public WARUnit {
 public:
  // A destination moved to open water farther than this from the asked point is refused.
  static constexpr double kFarthestWater = 200;
  // Ticks between two frames of the wreck sequence.
  static constexpr int32_t kSinkPeriod = 20;
  // Ticks between two rocking steps of an idle ship.
  static constexpr int32_t kRockPeriod = 5;

  Ship(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
       std::string guid = {}, Health health = Health());

  int32_t GetLayer() const override { return 2; }
  void OnCreate() override;
  void Select(int32_t group) override;
  void ClearMoveAroundPoints() { moveArroundPoints.reset(); }
  void PopMoveAround(const myPoint& detour) override;
  bool MoveDone(int32_t code, const myPoint& end) override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  // True when the ship stops to fire, false when it is sent to sail.
  virtual void FireDistance(bool firing) {}
  // One rocking step.
  void RotateLoop();
  void Idle() override;
  // A watching ship rests until its next rocking step.
  int32_t RestingTicks() const override;
  bool TurnFactory(double angle) override;
  // The reload gate: `Fire` at most once every `AttackSpeed` + 1 own ticks. `angle` is the
  // heading from the target to the ship, `distance` in whole pixels.
  virtual void TryFire(const myPoint& source, const myPoint& target, myUnit* targetUnit,
                       double angle, double distance);
  virtual void Fire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
                    double distance);
  bool Do(Order& order) override;
  void FireDone(myUnit* target) override;
  void Dispose() override;
  // The path, the hull's heading, the rocking, the reload and the sinking.
  std::string SaveAdditionalData() override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;

  double rockingAngle() const { return rockAngle_; }
  int32_t lastShot() const { return lastShot_; }

  std::shared_ptr<mySeparateImage> body;
  std::shared_ptr<mySeparateImage> deadImage;
  int32_t soundDeath;
  int32_t sFire = -1;
  int32_t sYes_sir = -1;
  // Turn the hull to the target before each shot.
  bool turnOnFire = false;
  // Pending waypoints of the current water path; the last one is visited next.
  std::optional<std::vector<Node>> moveArroundPoints;

 protected:
  // The fire notice to the watchers of the ship's cell.
  void tellCell();

 private:
  bool sail(Order& order);
  bool attack(Order& order);
  bool sink();
  bool queueMove(std::optional<myPoint>& point);
  bool planPath(const myPoint& destination);
  // The nearest free water cell for a point whose own water cell is taken, or the point itself.
  std::optional<myPoint> openWater(const myPoint& point) const;
  void nextWaypoint();

  double rockStep_;
  double rockAngle_ = 0;
  double rockLimit_;
  int32_t lastShot_ = 0;
  // The wreck sequence is on show.
  bool sinking_ = false;
};

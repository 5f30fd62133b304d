#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Primitives/WARUnit.h"
#include "pathfinding/Node.h"

class mySeparateImage;

// The base of every unit on foot: four direction sprites, walking a land path as a chain of
// waypoint orders, the attack loop with its step counter and the choice of the next target
// after a kill, boarding a tower, being crushed by heavy enemy machines and the death sequence.
// A sprite holds its frames heading after heading; the stop sprite has one frame per heading
// and its current frame is the unit's heading.
class Soldier : public WARUnit {
 public:
  // The body box is (dx, dy) from the position, ddx x ddy in size.
  Soldier(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
          std::string guid = {}, Health health = Health());

  static constexpr int32_t kDirections = 8;

  bool isSoldier() const override { return true; }

  // Inside a tower: off the watch, the grid and the layer; the holder drives its attack and the
  // soldier accepts no order. Let out, it returns to the world, its cell and its watch.
  bool bunkered() const { return bunkered_; }
  void setBunkered(bool inside);

  int32_t GetLayer() const override { return 1; }
  // A tap on an own first Human tower with room sends the soldier in.
  void ClickOn(myUnit* tapped) override;
  void Select(int32_t group) override;
  void OnCreate() override;
  void Reset() override;
  bool TurnFactory(double angle) override;
  void RunFromFactory(int32_t index) override;
  // A player's move gives up boarding.
  void AddOrderUser(UnitHandle target, int32_t code,
                    std::optional<myPoint> point = std::nullopt) override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  void ClearMoveAroundPoints() { moveArroundPoints.reset(); }
  void Appeared() override;
  bool Do(Order& order) override;
  // The attack step `indexFire` at `target`; the kinds deal their blow on step 1.
  virtual void Fire(myUnit& target, int32_t indexFire);
  bool Crush(myUnit& mover) override;
  void Dispose() override;
  void PopMoveAround(const myPoint& detour) override;
  bool MoveDone(int32_t code, const myPoint& end) override;
  // The path, the heading and the steps of the walking, attack and death sequences.
  std::string SaveAdditionalData() override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;

  // The heading shown by the stop sprite.
  int32_t Direction() const;

  std::shared_ptr<mySeparateImage> imageStop;
  std::shared_ptr<mySeparateImage> imageRun;
  std::shared_ptr<mySeparateImage> imageFire;
  std::shared_ptr<mySeparateImage> imageDead;

  int32_t framePerMove = 17;
  int32_t framePerFire = 17;
  int32_t framePerDead = 14;
  int32_t sYes_sir = -1;
  int32_t sDeath;
  int32_t sFire = -1;
  bool stopWhenDoneImage = true;
  // Centre to centre, the distance from which the soldier boards its tower.
  double bunker_distance = 96;
  bool ExplosionDead = false;
  int32_t indexRun = 0;
  int32_t indexFire = 0;
  int32_t indexDead = -1;
  // Pending waypoints; the last one is visited next.
  std::optional<std::vector<Node>> moveArroundPoints;

 private:
  bool walk(Order& order);
  bool board(const Order& order);
  bool attack(Order& order);
  bool attackInReach(myUnit& target);
  void chase(const myPoint& point);
  void nextTarget(const myPoint& where);
  bool done(Order& order);
  bool dying();
  bool crushed();
  void rollDeath();
  bool planPath(const myPoint& destination);
  bool queueMove(int32_t code, std::optional<myPoint>& point);
  void removeMoves();
  void show(mySeparateImage* shown);
  void removeFromGame() { setDead(true); }
  // A uniform number in [0, 1) from the world's generator; 0 without a world.
  double randomUnit();
  static int32_t nextStep(int32_t index, int32_t perHeading);

  bool bunkered_ = false;
};

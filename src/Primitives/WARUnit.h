#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/myUnit.h"
#include "Primitives/CellWatch.h"

class Cell;

// The base of every map object that fights and moves. On top of `myUnit` it keeps the registry
// of the fighting units, the stance that sets the sight reach, and the cell watch: the unit
// registers as a watcher of the land (or water) cells within its sight reach, and an enemy that
// enters or fires from one of them becomes its target. A watch covers the cells around the point
// where it was armed; it does not follow the unit.
class WARUnit : public myUnit {
 public:
  static constexpr int32_t STATUS_ATTACK = 1;
  static constexpr int32_t STATUS_SHIELD = 2;

  WARUnit(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
          std::string guid = {}, Health health = Health());
  ~WARUnit() override;

  // At every map load.
  static void ClearCountersForNewGame() { all_warUnits.clear(); }
  static const std::vector<WARUnit*>& GetAllWarUnits() { return all_warUnits; }

  bool isWarUnit() const override { return true; }

  // `AttackDistance` times the stance's factor, in pixels.
  double SightReach() const;
  bool Watching() const { return !watch_.empty(); }
  const std::vector<Cell*>& watchedCells() const { return watch_.cells(); }

  void Reset() override;
  virtual void ReadyFactory();
  // Called by production buildings while they slide the unit out.
  virtual bool TurnFactory(double angle) { return true; }
  virtual void RunFromFactory(int32_t index) {}
  void InsertIntoScene() override;
  bool DamageDistance(int32_t code, double distance) override;
  std::string SaveAdditionalData() override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;
  int32_t GetLayer() const override { return 1; }
  void RemoveFromScene() override;
  bool MoveDone(int32_t code, const myPoint& end) override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  void SetWarStatus(int32_t status);
  void EchoON();
  void EchoOFF();
  // Where the watch was armed, while there is one.
  const std::optional<myPoint>& watchCentre() const { return watchCentre_; }
  void tile_handler(myUnit& unit, UnitCell& cell) override;
  bool Do(Order& order) override;
  void Idle() override;
  // An idle tick arms a watch that is off, and does nothing while one is on.
  int32_t RestingTicks() const override;

  double attackMult = 1.5;
  double attackMultStop = 1;
  int32_t minimalRadius = 100;
  int32_t minimalRadiusForHelp = 300;
  int32_t unitWarStatus = -1;
  int32_t damageDestination = 1;
  bool waterMove = false;
  int32_t armyPoints = 1;

 protected:
  bool layerInMask(const myUnit& unit) const { return (unit.GetLayer() & damageDestination) != 0; }

 private:
  static constexpr int32_t kHelpRadiusStart = 300;
  static constexpr int32_t kHelpRadiusGrowth = 30;

  static inline std::vector<WARUnit*> all_warUnits;

  void findAndAttackMin();
  bool findAndAttack();
  void help(const Order& order);
  void hitReaction();
  myUnit* nearestEnemyFighter(const std::vector<myUnit*>& around,
                              std::vector<myUnit*>& calledUp) const;
  void fleeToCastle();
  bool listed() const;
  void watchAround(const myPoint& centre);

  CellWatch watch_{*this};
  std::optional<myPoint> watchCentre_;
};

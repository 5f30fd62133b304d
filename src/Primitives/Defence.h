#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/WARWorld.h"
#include "Primitives/Building.h"
#include "Primitives/CellWatch.h"

class Cell;
class Soldier;
class myLife2;

// The base of the towers of both factions. A finished tower watches the land cells within its
// reach and attacks the enemies that step or fire in them, one target at a time, at its own
// attack period, through the shot each kind supplies. It can hold a garrison of foot soldiers:
// each one inside makes the tower sturdier and fights from it with a longer reach; a double tap
// lets them out one by one. Garrisoned soldiers leave the world's lists and layers: the tower
// holds them, drives their attack with its own FIRE order and saves them with itself.
class Defence : public Building {
 public:
  static constexpr int32_t DISTANCE = 60;

  Defence(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
          std::string guid = {}, Health health = Health());
  ~Defence() override;

  // The garrison in order of boarding.
  const std::vector<std::shared_ptr<Soldier>>& GetSoldiersArray() const { return arrayOfSoldiers; }
  // Every soldier inside runs the tower's FIRE order by its own period and reach; the first one
  // found near death is let out to die, and the others wait for the next tick.
  void SoldiersDo(Order& order);
  int32_t GetFreePlaces() const;
  // Takes the soldier in when there is room; false leaves it outside unchanged.
  bool AddSoldier(Soldier& soldier);
  // Lets out the soldier at `index`, the last one for -1; null for an index outside the garrison.
  std::shared_ptr<Soldier> RemoveFirstSoldier(int32_t index = -1);
  // One shot from `source` at `point`; nothing in the base.
  virtual void Fire(const myPoint& source, const myPoint& point, myUnit& target) {}
  // Watches the cells within reach, forgetting those watched before.
  void InitTile();
  const std::vector<Cell*>& watchedCells() const { return watch_.cells(); }

  void eMOUSE_DOUBLECLICK() override;
  void OnCreate() override;
  // A FIRE at a dead unit, a building or a unit out of reach is refused.
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  void OnBuild() override;
  void Reset() override;
  void Dispose() override;
  void tile_handler(myUnit& unit, UnitCell& cell) override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;
  std::string SaveAdditionalData() override;

  int32_t damageDestination = WARWorld::LAYER1 | WARWorld::LAYER3;
  int32_t sizeOfBunker = 6;
  int32_t healthAdditional = 50;
  std::vector<std::shared_ptr<Soldier>> arrayOfSoldiers;
  std::shared_ptr<myLife2> insbunker;

 protected:
  // A tower read back finished watches its reach again, as its completion had it do.
  void resumeWork() override { InitTile(); }
  // The target of a FIRE order while it lives.
  static myUnit* livingTarget(const Order& order);
  bool inReach(const myUnit& target) const { return LengtTo(target) <= AttackDistance; }

 private:
  bool fire(Order& order);
  bool redeploy();
  void releaseAllToDie();
  void board(Soldier& soldier);
  void showGarrison();
  void stopWatching();
  void emptyAtTeardown();
  // A release that takes the last of the tower's health kills it.
  void dieIfSpent();

  CellWatch watch_{*this};
};

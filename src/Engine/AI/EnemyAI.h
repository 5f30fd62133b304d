#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/AI/SkirmishInfoItem.h"
#include "Engine/UnitHandle.h"
#include "Engine/myPoint.h"

class MissionRecord;
class WARWorld;
class myUnit;

namespace pugi {
class xml_node;
}

// A computer opponent: one computer side. After its start delay it trains soldiers at its
// barracks, keeps its workers on gold or wood and as many as the player's, builds a fixed plan of
// five buildings on the places the map marks, and sends growing attack waves at the spot where it
// last lost a fighting unit. It copies the player's army: each fighting unit the player gets is
// answered with its counterpart first. It knows the game only from the world's notices.
class EnemyAI {
 public:
  static constexpr int32_t TicksPerSecond = 30;
  // Each step of a negative campaign level costs this much gold and wood and this many ticks.
  static constexpr int32_t HandicapMoney = 100;
  static constexpr int32_t HandicapTicks = 900;

  // Seconds added to the delay of every opponent made afterwards; the mission window sets it.
  static inline int32_t aistart = 0;

  // The record's G, W and O join the side's ledger at once.
  explicit EnemyAI(int32_t side, myUnit* point = nullptr, int32_t aitime = 0,
                   std::shared_ptr<const MissionRecord> record = nullptr);
  virtual ~EnemyAI() = default;

  // The world that took the opponent (`WARWorld::AddEnemy`); none before and after its Dispose.
  WARWorld* world() const { return world_; }

  // One tick of the opponent (EnemyAI.cpp).
  virtual void Update();
  // The world's notices (EnemyAINotices.cpp).
  virtual void AddUnitAI(myUnit* unit);
  virtual void DeleteAIUnit(myUnit* unit);
  // A building changed side.
  virtual void CaptureAIUnit(myUnit* unit);
  // A building of the opponent's side was hit (EnemyAIAttack.cpp).
  virtual void DamageEnemysBuilding(myUnit* building, int32_t code, double distance);
  // The local player's production commands; they concern no opponent.
  virtual void PanelMessage(int32_t id, int32_t code, int32_t side) {}
  virtual bool StartPanelMessage(myUnit* who, int32_t id, int32_t code, int32_t cmd) {
    return false;
  }
  virtual bool CancelPanelMessage(myUnit* who, int32_t id, int32_t code, int32_t cmd) {
    return false;
  }
  // A building place at the marker cell; the opponent builds at its lower right corner.
  void AddFreePlace(int32_t column, int32_t row);

  // The saved element "e" and its reading back (EnemyAISave.cpp).
  std::string GetXml() const;
  void RestoreAdditionalData(const pugi::xml_node& element);

  // The steps, public for the tests.
  void MakeSoldiers();
  void NeedResources();
  void BuildingStep();
  void AttackWave();
  // A builder taken off its work, or none; with too few workers the castle is asked for one.
  myUnit* GetPeasantForBuild();
  // The production request, unless the building is gone.
  void SendCreateCmd(myUnit* building, int32_t id, int32_t code) const;

  int32_t IdCommand;
  // The side it watches: the local player.
  int32_t EnemyCMD = 1;
  // Its faction bit, from its castle; -1 until it has one.
  int32_t Rassa = -1;
  int32_t _aitime;
  int32_t waitTime;
  int32_t MyTime = 0;
  int32_t FPS10c = 10 * TicksPerSecond;
  int32_t FPS15_MakeSoldiers = FPS10c + 5;
  int32_t FPS60_AttackWave = FPS10c * 12;
  int32_t FPS_Building = FPS10c * 4;
  // How many soldier kinds it picks from when it has nothing to copy.
  int32_t techLevel = 1;
  // The most units the next wave takes.
  int32_t attackWaveCount = 2;
  int32_t attackUnitsCountForMusic = 0;
  // Where it last lost a fighting unit.
  std::optional<myPoint> pointIncident;
  UnitHandle castle;
  UnitHandle barrack;
  // What of the plan is still missing; none until the plan is made.
  std::optional<std::vector<int32_t>> buildArray;
  std::vector<SkirmishInfoItem> freeplace;
  UnitHandle buildPeasant;
  UnitHandle buildBuilding;
  std::vector<UnitHandle> unitArray;
  // The player's fighting units not yet answered, by type code.
  std::map<int32_t, int32_t> enemyUnitsPlan;
  int32_t oldEnemyUnitCode = -1;
  int32_t UserWorker = 0;
  int32_t AiWorker = 0;

 private:
  friend class WARWorld;
  WARWorld* world_ = nullptr;

  // Its orders enter the world's command queue and are taken at once, before it reads on.
  void order(myUnit& unit, UnitHandle target, int32_t code,
             std::optional<myPoint> point = std::nullopt) const;
  // The side's stock and its changes, in the ledger of the current world; without a world the
  // side reads as in an empty ledger and its changes go nowhere.
  double stock(int32_t kind) const;
  void credit(double amount, int32_t kind) const;
  bool roomForUnit() const;

  static bool isWorker(const myUnit& unit);
  int32_t workerCode() const;
  // The kind to make and, for a ship, the shipyard that makes it instead of the barracks.
  int32_t soldierCode(myUnit*& factory);
  // A finished shipyard of its own faction, or none.
  myUnit* shipyard() const;
  // Pays the three costs of a kind when the side holds them all.
  bool payFor(int32_t code) const;
  void pay(int32_t code, bool withOil) const;
  void makePlan();
  void placeBuilding(int32_t code, const SkirmishInfoItem& place, myUnit& builder);
  bool enemyNear(const myPoint& place) const;
  void checkJob();
  std::vector<myUnit*> incidentTargets() const;
  std::vector<myUnit*> idleAttackers(bool withTargets, int32_t& idleCount) const;
  void ownUnitRemoved(myUnit& unit);
  void buildingLost(myUnit& building);
  void forget(myUnit& unit);
  bool holdsBarrack(const myUnit& unit) const;
  void restoreEntry(const pugi::xml_node& entry);
};

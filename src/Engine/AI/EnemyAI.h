#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/AI/SkirmishInfoItem.h"

class MissionRecord;
class myUnit;

// A computer opponent: one computer side, with its start money and delay and the places the map
// lets it build on. For now it takes the world's calls only; its play comes with its own work.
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

  // One tick of the opponent.
  virtual void Update() {}
  virtual void AddUnitAI(myUnit* unit) {}
  virtual void DeleteAIUnit(myUnit* unit) {}
  // The local player ordered a production or a building.
  virtual void PanelMessage(int32_t id, int32_t code, int32_t side) {}
  // A building changed side.
  virtual void CaptureAIUnit(myUnit* unit) {}
  // A building of the opponent's side was hit.
  virtual void DamageEnemysBuilding(myUnit* building, int32_t code, double distance) {}
  // A production building started or cancelled a production.
  virtual void StartPanelMessage(myUnit* who, int32_t id, int32_t code, int32_t cmd) {}
  virtual void CancelPanelMessage(myUnit* who, int32_t id, int32_t code, int32_t cmd) {}
  // A building place at the marker cell; the opponent builds at its lower right corner.
  void AddFreePlace(int32_t column, int32_t row);

  int32_t IdCommand;
  // The side it watches: the local player.
  int32_t EnemyCMD = 1;
  int32_t _aitime;
  int32_t waitTime;
  int32_t MyTime = 0;
  std::vector<SkirmishInfoItem> freeplace;
};

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Engine/UnitHandle.h"
#include "Primitives/Building.h"

class mySeparateImage;

// The gold mine: a neutral building that never runs out. Each worker's stroke plays its work
// animation and earns the worker its gold; the mine only remembers, for each side, the finished
// castle nearest to it, where its gold workers unload.
class Miner : public Building {
 public:
  // The mine belongs to this side whatever side it is made for: it is nobody's enemy.
  static constexpr int32_t kSide = 666;

  Miner(int32_t x, int32_t y, int32_t side = kSide, std::string guid = {});

  // The finished castle of either faction of the side nearest to the mine; of equal distances the
  // one built first. None without one.
  static Building* FindBestCastl(const Miner& mine, int32_t side);
  // Every mine forgets the side's castle; the castles call it when one of theirs is finished or
  // removed.
  static void ClearCastl(int32_t side);

  // The side's cached castle while it is still a finished castle of that side, else the nearest
  // one found now; an empty answer is not remembered.
  Building* GetBestCastl(int32_t side);

  int32_t toString() const override;
  bool Do(Order& order) override;
  // Plays the work animation, then the building's own handling of the stroke.
  bool DamageDistance(int32_t code, double distance) override;
  void Dispose() override;
  const char* typeName() const override { return "Miner"; }

  // Made when the mine is finished.
  std::shared_ptr<mySeparateImage> workImage;

 protected:
  void resumeWork() override { startWork(); }

 private:
  static bool isCastle(const Building& building);
  static bool homeOf(const Building& castle, int32_t side);

  void startWork();

  std::map<int32_t, BasicUnitHandle<Building>> Castle;
};

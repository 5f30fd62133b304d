#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Units/KindFacts.h"

class myUnit;
class mySeparateImage;

// One row of the worker table: everything in which the Human worker differs from the Necromant
// one. The twins sit side by side in WorkerKinds.cpp.
struct WorkerData {
  using MakeSprite = std::shared_ptr<mySeparateImage> (*)();
  using Make = std::shared_ptr<myUnit> (*)(int32_t x, int32_t y, int32_t side,
                                           const std::optional<std::string>& id);

  const char* name;
  int32_t code;
  KindFacts facts{};
  Make make;
  // The worker unloads closer than this to its home's centre.
  double minDistanceToLoad;
  // The castle of the worker's faction, its home when the mine names none.
  int32_t castle;
  // A tap on a damaged own building first clears the worker's orders, and so its load.
  bool repairTapClearsOrders;
  int32_t ringX;
  int32_t ringY;
  MakeSprite run;
  MakeSprite runGold;
  MakeSprite runWood;
  MakeSprite stop;
  MakeSprite fire;
  MakeSprite death;
  int32_t soundWhat;
  // Played when the player moves the worker, and for the player's order to a tree or a mine.
  int32_t soundMove;
  int32_t soundReady;
  // -1 keeps the soldier's death sound group.
  int32_t soundDeath;
  int32_t soundBuild;
  int32_t soundChop;
};

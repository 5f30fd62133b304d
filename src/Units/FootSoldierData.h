#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Units/KindFacts.h"

class mySeparateImage;
class myUnit;

// One row of the foot-soldier table: everything in which one kind of soldier or hero differs
// from another, and the maker the factory registers for it. Rows are written with designated
// initializers in FootSoldierKinds.cpp, the Necromant twins at the same places as the Human kinds.
struct FootSoldierData {
  // What the kind does on step 1 of its attack: strike, launch a harmless missile that only
  // draws the flight and strike, or cast the freezing bolt and strike.
  enum class Blow { Melee, Missile, Bolt };
  using MakeSprite = std::shared_ptr<mySeparateImage> (*)();
  // Builds the kind's named class at (x, y) for a side, with its identifier text.
  using Make = std::shared_ptr<myUnit> (*)(int32_t x, int32_t y, int32_t side,
                                           const std::optional<std::string>& id);

  const char* name;
  int32_t code;
  KindFacts facts{};
  Make make;
  int32_t width;
  int32_t height;
  int32_t speed;
  double speedStep;
  int32_t attackSpeed;
  int32_t attackDistance;
  double attackMultStop;
  double attackMult;
  bool frozenProof;
  bool pooled;
  int32_t layer;
  MakeSprite fire;
  MakeSprite stop;
  MakeSprite run;
  MakeSprite death;
  int32_t ringX;
  int32_t ringY;
  int32_t soundYesSir;
  int32_t soundMoveOut;
  int32_t soundAttack;
  int32_t soundReady;
  // -1 keeps the base's death sound group.
  int32_t soundDeath;
  // -1: a silent blow.
  int32_t weaponSound;
  // The weapon sound plays also off screen.
  bool weaponSoundAlways;
  Blow blow;
  // The missile or bolt of the blow; -1 for a melee kind.
  int32_t projectile;
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Units/KindFacts.h"

class mySeparateImage;
class myUnit;

// One row of the siege engine table: everything in which the Human and the Necromant machine
// differ. Rows are written with designated initializers in SiegeEngineKinds.cpp.
struct SiegeEngineData {
  using MakeSprite = std::shared_ptr<mySeparateImage> (*)();
  using Make = std::shared_ptr<myUnit> (*)(int32_t x, int32_t y, int32_t side,
                                           const std::optional<std::string>& id);

  const char* name = "";
  int32_t code = 0;
  KindFacts facts{};
  Make make = nullptr;
  // The body box: offset from the position, then size, in pixels.
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t width = 40;
  int32_t height = 40;
  int32_t speed = 1;
  double speedStep = 1.8;
  int32_t attackSpeed = 90;
  int32_t attackDistance = 340;
  int32_t weight = 1200;
  // The track in its two wheel phases, and the attack sprite with `fireFrames` frames per
  // track heading.
  MakeSprite track = nullptr;
  MakeSprite track2 = nullptr;
  MakeSprite attack = nullptr;
  // The length of the fire cycle; its last step launches the projectile.
  int32_t fireFrames = 3;
  int32_t projectile = -1;
  // The target takes the machine's own weapon at once; otherwise the projectile's blast hurts.
  bool directHit = false;
  // The side ring's shift from its place.
  int32_t ringDx = 0;
  int32_t ringDy = 0;
  // The drawing turns about its middle instead of its corner.
  bool pivotAtMiddle = false;
  bool sortDown = false;
};

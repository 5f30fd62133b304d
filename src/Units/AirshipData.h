#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Units/KindFacts.h"

class mySeparateImage;
class myUnit;

// One row of the airship table: what the Human and the Necromant airship do not share. Rows are
// written with designated initializers in AirshipKinds.cpp.
struct AirshipData {
  using MakeSprite = std::shared_ptr<mySeparateImage> (*)();
  using Make = std::shared_ptr<myUnit> (*)(int32_t x, int32_t y, int32_t side,
                                           const std::optional<std::string>& id);

  const char* name = "";
  int32_t code = 0;
  KindFacts facts{};
  Make make = nullptr;
  // The body and its shadow on the ground, one frame per heading.
  MakeSprite body = nullptr;
  MakeSprite shadow = nullptr;
  // Where the side ring sits in the unit.
  int32_t ringX = 0;
  int32_t ringY = 0;
  // -1: none.
  int32_t soundMoveOut = -1;
  int32_t soundAttack = -1;
  int32_t soundReady = -1;
  int32_t soundSelect = -1;
};

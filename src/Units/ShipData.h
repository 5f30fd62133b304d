#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Units/KindFacts.h"

class mySeparateImage;
class myUnit;

// One row of the ship table: everything in which one tanker or warship differs from another. The
// twins of the two factions sit side by side in ShipKinds.cpp.
struct ShipData {
  using MakeSprite = std::shared_ptr<mySeparateImage> (*)();
  using Maker = std::shared_ptr<myUnit> (*)(int32_t x, int32_t y, int32_t side,
                                            const std::optional<std::string>& id);

  const char* name = "";
  int32_t code = 0;
  KindFacts facts{};
  // The body box lies at the position, this size.
  int32_t width = 32;
  int32_t height = 32;
  int32_t attackDistance = 150;
  // The hull, one frame per heading, and the sequence it sinks with.
  MakeSprite body = nullptr;
  MakeSprite wreck = nullptr;
  // The wake, three frames per hull heading; none for a ship that leaves no wake.
  MakeSprite wake = nullptr;
  int32_t selectSound = -1;
  int32_t moveSound = -1;
  int32_t attackSound = -1;
  int32_t readySound = -1;
  // Broadside ticks between the shots of a warship's burst.
  int32_t burstGap = 15;
  // The shipyard a tanker brings its oil to.
  int32_t home = 0;
  Maker make = nullptr;
};

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Units/KindFacts.h"

class mySeparateImage;
class myUnit;

// One row of the building table: everything in which one kind of plain building, production
// building or castle differs from another. The twins of the two factions sit side by side in
// BuildingKinds.cpp.
struct BuildingData {
  // A frame sequence of the kind; `reverse` turns the frames round.
  using MakeSprite = std::shared_ptr<mySeparateImage> (*)(bool reverse);
  using Maker = std::shared_ptr<myUnit> (*)(int32_t x, int32_t y, int32_t side,
                                            const std::optional<std::string>& id);
  static constexpr std::size_t MaxWork = 3;

  const char* name = "";
  int32_t code = 0;
  KindFacts facts{};
  // The footprint: offset from the position, then size, in pixels.
  int32_t dx = 10;
  int32_t dy = 10;
  int32_t width = 0;
  int32_t height = 0;
  // The change of the side's army limit once finished.
  double power = 0;
  int32_t techLevel = 1;
  // Stands in the tall layer whether finished or not.
  bool alwaysTall = false;
  // Sends its products to a rally flag.
  bool rally = false;
  int32_t selectSound = -1;
  // Built reversed, so that it ends on the finished look.
  MakeSprite construction = nullptr;
  // The looping work animations, in the order added; unused places stay empty.
  std::array<MakeSprite, MaxWork> work{};
  const char* damage = "";
  // The side-colour overlays by colour id 1 to 4.
  std::array<const char*, 4> colours{};
  // The pictures of the two castle upgrades.
  std::array<MakeSprite, 2> upgrades{};
  Maker make = nullptr;
};

#pragma once

#include <array>
#include <cstdint>
#include <string>

// Values of the whole run that several parts of the game read.
class Global {
 public:
  // Frames per second, and so world ticks per second.
  static constexpr int32_t FPS = 30;
  // Columns of a unit type's cost table.
  static constexpr int32_t GOLD = 0;
  static constexpr int32_t WOOD = 1;
  static constexpr int32_t OIL = 2;
  // Steps in which a production order pays its cost.
  static constexpr int32_t ProductionAnimationSteps = 11;
  // Languages whose missing pages are replaced by the English page.
  static constexpr std::array<const char*, 4> Languages = {"ru", "en", "uk", "de"};

  // The screen-density scale; the display root sets it from the screen at start.
  static inline double Scale = 2;
  // The stage factor by which a ground tap's screen position is multiplied before it becomes a
  // map position.
  static inline double scaleG = 1;
  // The save file in use in the game folder; the save and load dialogs change it.
  static inline std::string SaveXml = "save.xml";

  // Dots per inch / 96 / 2, at least 1.
  static double ScaleForDpi(double dpi);
};

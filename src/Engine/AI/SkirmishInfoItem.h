#pragma once

#include <string>

#include "Engine/myPoint.h"

// A place the computer opponent may build on.
struct SkirmishInfoItem {
  static constexpr const char* T_BUILDING = "buildingPlace";
  static constexpr const char* T_DEFENCE = "defencePlace";
  static constexpr const char* T_REFINERY = "refineryPlace";

  std::string type;
  myPoint point;
};

#pragma once

#include <string>

// The minimap.
class RadarWindow {
 public:
  // The picture the minimap shows; empty until a game names it.
  static inline std::string miniMapPath;
};

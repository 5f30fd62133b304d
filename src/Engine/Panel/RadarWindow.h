#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Sprite.h"

class myUnit;

// The minimap window of the top bar. For now it draws nothing: it takes the top bar's showing,
// hiding and redraw requests, so the minimap button already cycles as it will.
class RadarWindow : public platform::Sprite {
 public:
  // The picture the minimap shows; empty until a game names it.
  static inline std::string miniMapPath;

  // A redraw with the units the minimap may show.
  void Update(const std::vector<myUnit*>&) { ++drawings; }
  void ShowRadar() { setVisible(true); }
  void HideRadar() { setVisible(false); }
  const char* typeName() const override { return "RadarWindow"; }

  // Redraws asked for so far.
  int32_t drawings = 0;
};

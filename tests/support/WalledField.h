#pragma once

#include <string>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"

// Loads a square map of `cells` x `cells` grass cells whose edge is rock, and lets the whole
// map count as on screen.
inline void LoadWalledField(WARWorld& world, int cells, const std::string& name) {
  std::vector<std::string> rocks(cells, std::string(cells, '.'));
  rocks.front() = rocks.back() = std::string(cells, 'b');
  for (std::string& row : rocks) row.front() = row.back() = 'b';
  world.ground()->LoadMapText(
      TmxText({"grass1.png", "system/buildings_rect.png"},
              {{"g", std::vector<std::string>(cells, std::string(cells, 'a'))}, {"box", rocks}}),
      name);
  myUnit::m_Left = myUnit::m_Top = 0;
  myUnit::m_Rigt = myUnit::m_Bottom = cells * Ground::CellSize;
  ++myUnit::scrollVersion;
}

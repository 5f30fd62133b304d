#pragma once

#include <cstdint>
#include <string>

#include "Primitives/Soldier.h"

// A hero on foot that can be switched out of the enemies' sight, and the count of the local
// player's hero on the map.
class SoldierSuperhero : public Soldier {
 public:
  // 1 while a hero of the local side stands on the map; the world's teardown sets it back.
  static inline int32_t countOfSuperHero = 0;

  SoldierSuperhero(int32_t x, int32_t y, int32_t side, std::string guid = {});

  void InsertIntoScene() override;
  void RemoveFromScene() override;
  // Found by the radar and the enemy queries while enabled. A hero the local side counts as an
  // enemy also vanishes from view (not in a replay nor while watching a game); any other hero
  // keeps its ring, dimmed while disabled.
  void SetVisible(bool enabled);
};

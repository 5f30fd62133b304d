#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Panel/PanelTile.h"

class myUnit;

// One kind of unit in a selection of several, with its members in order of selection.
struct PanelGroup {
  int32_t code;
  std::vector<myUnit*> units;
};

// Which tiles the command panel offers, as a plain function of the selected unit, the local
// side's technology bits and the mission's castle-upgrade allowance. The panel draws the
// enabled tiles in the order given.
class PanelTileChoice {
 public:
  // Panel states.
  static constexpr int32_t cRootMenu = 1;
  static constexpr int32_t cBuildingMenu = 2;
  static constexpr int32_t cBarrack = 3;
  static constexpr int32_t cShipyard = 4;
  static constexpr int32_t cCastl = 5;
  static constexpr int32_t cNCastl = 6;
  static constexpr int32_t cWarUnit = 7;
  static constexpr int32_t cMultiBuild = 8;
  static constexpr int32_t cMarket = 9;
  static constexpr int32_t cCancel = 100;

  // What the panel becomes for one selected unit of the code.
  static int32_t StateOf(int32_t code, bool warUnit, bool ready);
  static int32_t StateOf(const myUnit& unit);

  // The tiles of a state for a unit of `code`; `upgrading` is a castle whose upgrade runs,
  // `rewardVideos` whether the market may offer the rewarded videos.
  static std::vector<PanelTile> TilesFor(int32_t state, int32_t code, int32_t tech,
                                         int32_t userTech, bool upgrading = false,
                                         bool rewardVideos = false);
  // Only the tiles that show.
  static std::vector<PanelTile> Shown(const std::vector<PanelTile>& tiles);

  // A selection of several units: one group per type code, in order of first occurrence.
  static std::vector<PanelGroup> GroupsOf(const std::vector<myUnit*>& units);

 private:
  static std::vector<PanelTile> workerTiles(int32_t code, int32_t tech);
  static std::vector<PanelTile> castleTiles(int32_t code, int32_t tech, int32_t userTech);
  static std::vector<PanelTile> marketTiles(bool rewardVideos);
};

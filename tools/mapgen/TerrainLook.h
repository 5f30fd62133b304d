#pragma once

#include <string>
#include <vector>

#include "Terrain.h"

// Picks the terrain tile of each cell by the map's look ("grass", "snow", "dead"): a variant of
// the cell's ground chosen from the seed, and a shore tile on land that touches water. Over a
// scrolling background open water is a see-through veil, so the sea below shows.
class TerrainLook {
 public:
  TerrainLook(std::string look, unsigned seed, bool veiledWater = false);

  std::string tileAt(const Terrain& terrain, int col, int row) const;
  // Every tile name this look can give.
  std::vector<std::string> tileNames() const;

 private:
  const std::vector<std::string>& variants(Terrain::Cell cell) const;
  static std::string shore(const Terrain& terrain, int col, int row);

  std::vector<std::string> ground_, dirt_, rock_, water_, wall_;
  unsigned seed_;
};

/*
 * Turns a cell into a tile name: land beside water gets a shore tile, and everything else gets a
 * variant from the list for its ground. The constructor fills those lists for the look and nothing
 * changes them later. The variant comes from a hash of the cell and the seed, not from a running
 * generator, so cells can be asked for in any order.
 */
#include "TerrainLook.h"

#include <stdexcept>

TerrainLook::TerrainLook(std::string look, unsigned seed, bool veiledWater)
    : dirt_{"dirt1", "dirt2", "dirt3"},
      rock_{"rock1", "rock2"},
      water_(veiledWater ? std::vector<std::string>{"water_veil"}
                         : std::vector<std::string>{"water1", "water2", "water3"}),
      wall_{"rock2"},
      seed_(seed) {
  if (look == "grass") {
    ground_ = {"grass1", "grass2", "grass3", "grass4"};
  } else if (look == "snow") {
    ground_ = {"snow1", "snow2", "snow3"};
    rock_ = {"snowrock1"};
  } else if (look == "dead") {
    ground_ = {"deadgrass1", "deadgrass2"};
  } else {
    // ground_ has no default, and tileAt reads the first entry of a list unchecked, so an unlisted
    // look has to stop here.
    throw std::runtime_error("unknown look " + look);
  }
}

const std::vector<std::string>& TerrainLook::variants(Terrain::Cell cell) const {
  switch (cell) {
    case Terrain::Cell::Grass:
      return ground_;
    case Terrain::Cell::Dirt:
      return dirt_;
    case Terrain::Cell::Water:
      return water_;
    case Terrain::Cell::Rock:
      return rock_;
    case Terrain::Cell::Wall:
      break;
  }
  return wall_;
}

// The order of the tests matters: two meeting sides, then one side, then corners. Cells off the
// map don't count as water, so the map's edge alone makes no shore.
std::string TerrainLook::shore(const Terrain& terrain, int col, int row) {
  const bool n = terrain.water(col, row - 1), s = terrain.water(col, row + 1);
  const bool e = terrain.water(col + 1, row), w = terrain.water(col - 1, row);
  // Water on two sides that meet leaves land only in the opposite corner.
  if (n && e) return "shore_isw";
  if (n && w) return "shore_ise";
  if (s && e) return "shore_inw";
  if (s && w) return "shore_ine";
  if (n) return "shore_n";
  if (e) return "shore_e";
  if (s) return "shore_s";
  if (w) return "shore_w";
  // All four sides are dry from here on, so water touches the cell at a corner.
  if (terrain.water(col + 1, row - 1)) return "shore_ne";
  if (terrain.water(col - 1, row - 1)) return "shore_nw";
  if (terrain.water(col + 1, row + 1)) return "shore_se";
  if (terrain.water(col - 1, row + 1)) return "shore_sw";
  return "";
}

std::string TerrainLook::tileAt(const Terrain& terrain, int col, int row) const {
  if (terrain.land(col, row)) {
    std::string edge = shore(terrain, col, row);
    if (!edge.empty()) return edge;
  }
  const std::vector<std::string>& choices = variants(terrain.at(col, row));
  uint32_t hash = static_cast<uint32_t>(col) * 73856093u ^ static_cast<uint32_t>(row) * 19349663u ^
                  seed_ * 83492791u;
  // The shifts carry high bits down into the low ones, which the choice below reads.
  hash ^= hash >> 13;
  hash *= 0x5bd1e995u;
  hash ^= hash >> 15;
  // The first variant is the common one; the others speckle the ground.
  if (choices.size() == 1 || hash % 8 < 5) return choices[0];
  // Dividing by 8 drops the bits already used above. With four variants, a hash of 29 leaves 5, so
  // it gets here, and 3 % 3 = 0 picks the second.
  return choices[1 + (hash / 8) % (choices.size() - 1)];
}

// Must list every shore name that shore() can return. Names can repeat: "rock2" is both rock and
// wall under "grass" and "dead".
std::vector<std::string> TerrainLook::tileNames() const {
  std::vector<std::string> names;
  for (const auto* list : {&ground_, &dirt_, &rock_, &water_, &wall_})
    names.insert(names.end(), list->begin(), list->end());
  for (const char* edge : {"n", "e", "s", "w", "ne", "nw", "se", "sw", "ine", "inw", "ise", "isw"})
    names.push_back(std::string("shore_") + edge);
  return names;
}

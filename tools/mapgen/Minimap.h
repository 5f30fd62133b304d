#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Layout.h"
#include "Terrain.h"

// The picture the in-game minimap shows: the ground, the trees, the gold mines and the oil
// patches, a few pixels per cell.
class Minimap {
 public:
  static void Write(const std::filesystem::path& file, const Terrain& terrain,
                    const std::string& look, const std::vector<Placement>& placements);
};

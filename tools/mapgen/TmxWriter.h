#pragma once

#include <set>
#include <string>
#include <vector>

#include "Layout.h"
#include "Terrain.h"
#include "TerrainLook.h"
#include "TilePictures.h"

// Writes a map as a TMX document the Tiled editor opens: one embedded collection-of-images
// tileset whose image names are the tile names (the game reads the tile name from the source,
// so the source is the name plus ".png"), and tile layers in base64 with zlib.
class TmxWriter {
 public:
  // knownTerrain: the terrain tile names the art has; a terrain tile outside it is an error.
  // `pictures` draws each tile's picture, for its size here and to be written beside the map.
  // A `background` (a name of knownTerrain) is written as the one tile of a layer "anim1".
  static std::string Write(const Terrain& terrain, const TerrainLook& look,
                           const std::vector<Placement>& placements,
                           const std::set<std::string>& knownTerrain, TilePictures& pictures,
                           const std::string& background);

  static std::string Base64(const std::vector<unsigned char>& bytes);
};

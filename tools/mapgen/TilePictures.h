#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "TilePicture.h"

// The pictures that a map's tileset names, so that the map opens in the Tiled editor: drawn
// here by tile name (the game draws its own art from the atlases and reads only the names) and
// written beside the maps, each under its name plus ".png", as the tileset's sources say.
// Terrain is coloured by ground; an object is a box over the cells it covers, its label on top
// and its tile's cell below it, so that the editor shows where it stands; markers are cells.
class TilePictures {
 public:
  // Drawn on first use.
  const TilePicture& of(const std::string& tile);
  // Every picture used so far, in sub-folders as the names give them.
  void writeAll(const std::filesystem::path& folder) const;

 private:
  static TilePicture Draw(const std::string& tile);
  static TilePicture Terrain(const std::string& name);
  static TilePicture Marker(const std::string& name);
  static TilePicture Object(const std::string& folder, const std::string& name);
  static TilePicture Footprint(const std::string& name, int columns, int rows, uint32_t colour);

  std::map<std::string, TilePicture> drawn_;
};

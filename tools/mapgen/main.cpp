// Builds the game's maps: every description in the maps folder becomes a TMX file and its
// minimap picture in the output folder, beside the tile pictures that the maps' tilesets name.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Description.h"
#include "Layout.h"
#include "Minimap.h"
#include "Terrain.h"
#include "TerrainLook.h"
#include "TilePictures.h"
#include "TmxWriter.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> parseOptions(int argc, char** argv) {
  std::map<std::string, std::string> options;
  // Arguments are read in pairs. "--out" at the very end without its value is not stored, so the
  // check below answers with the usage text. A key given twice keeps its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key.rfind("--", 0) != 0) throw std::invalid_argument("unexpected argument " + key);
    options[key.substr(2)] = argv[i + 1];
  }
  for (const char* needed : {"maps", "tiles", "out"})
    if (!options.count(needed))
      throw std::invalid_argument("usage: mapgen --maps DIR --tiles FILE --out DIR [--stamp FILE]");
  return options;
}

std::set<std::string> readTileNames(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.insert(line);
  return names;
}

void writeText(const fs::path& file, const std::string& text) {
  // The temporary file lies in the target's own folder, so the rename stays on one file system and
  // replaces an older file only after the new text is written.
  const fs::path temporary = file.string() + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename. Binary mode keeps
    // line ends as they are.
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, file);
}

void buildMap(const fs::path& source, const fs::path& out, const std::set<std::string>& tiles,
              TilePictures& pictures) {
  std::ifstream in(source);
  if (!in) throw std::runtime_error("cannot read " + source.string());
  const std::string name = source.stem().string();
  const Description description = Description::Parse(in, name);
  Terrain terrain = Terrain::Generate(description);
  try {
    // The layout comes before both writers, because the map and the minimap are made from the same
    // placements.
    const Layout layout(description, terrain);
    const TerrainLook look(description.look, description.seed, !description.background.empty());
    writeText(out / (name + ".tmx"), TmxWriter::Write(terrain, look, layout.placements(), tiles,
                                                      pictures, description.background));
    Minimap::Write(out / ("minimap_" + name + ".png"), terrain, description.look,
                   layout.placements());
  } catch (const std::exception& e) {
    // Messages from the writers, such as two tiles in one cell, do not say which map they are
    // about, so the name is put in front.
    throw std::runtime_error(name + ".map: " + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto options = parseOptions(argc, argv);
    const std::set<std::string> tiles = readTileNames(options.at("tiles"));
    const fs::path out = options.at("out");
    fs::create_directories(out);
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::directory_iterator(options.at("maps")))
      if (entry.path().extension() == ".map") sources.push_back(entry.path());
    // A directory iterator has no fixed order; sorting makes the maps build in the same order on
    // each run.
    std::sort(sources.begin(), sources.end());
    if (sources.empty()) throw std::runtime_error("no .map files in " + options.at("maps"));
    // Shared by all maps, so that a tile used in several is drawn once. writeAll must follow the
    // loop to see the tiles of each map.
    TilePictures pictures;
    for (const fs::path& source : sources) buildMap(source, out, tiles, pictures);
    pictures.writeAll(out);
    // The stamp comes last: an exception anywhere before it leaves the stamp untouched, though
    // maps already finished stay in the output folder.
    if (options.count("stamp"))
      writeText(options.at("stamp"), std::to_string(sources.size()) + "\n");
    std::cout << "mapgen: wrote " << sources.size() << " maps to " << out.string() << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "mapgen: " << e.what() << "\n";
    return 1;
  }
}

// Every map the mission catalogue names, as the map tool wrote it into the application folder:
// read with pugixml and zlib the way the game's loader reads it, and checked for what makes a
// mission start and stay winnable.
#include <gtest/gtest.h>
#include <zlib.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "support/CatalogueMaps.h"

namespace {

namespace fs = std::filesystem;

using Table = CatalogueMap::Table;

// Each character adds six bits, and a byte is taken as soon as eight are there. "AQID" gives 1, 2,
// 3: after "AQ" there are twelve bits, the upper eight are the 1 and four wait for the next
// character. Decoding ends at the first character outside the alphabet, which includes "=" and
// white space.
std::vector<unsigned char> decodeBase64(const std::string& text) {
  static const std::string kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> out;
  uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const size_t value = kAlphabet.find(c);
    if (value == std::string::npos) break;
    buffer = buffer << 6 | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // The cast keeps the low eight bits, so bits of earlier bytes still in the buffer do no
      // harm.
      out.push_back(static_cast<unsigned char>(buffer >> bits));
    }
  }
  return out;
}

// Gives one gid per cell in row order, or nothing if the data does not unpack to exactly four
// bytes a cell.
std::optional<std::vector<uint32_t>> inflateCells(const std::string& text, size_t cells) {
  const std::vector<unsigned char> packed = decodeBase64(text);
  // The spare byte exposes data that is too long: one byte too many fits and fails the size check,
  // and anything longer makes uncompress itself fail. A map of 16 by 16 cells gets 1025 bytes.
  std::vector<unsigned char> raw(cells * 4 + 1);
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, packed.data(), packed.size()) != Z_OK) return std::nullopt;
  if (size != cells * 4) return std::nullopt;
  std::vector<uint32_t> gids(cells);
  // The lowest byte comes first. The top byte is widened to unsigned before its shift, because a
  // value of 128 or more moved up by 24 does not fit a signed int.
  for (size_t i = 0; i < cells; ++i)
    gids[i] = raw[i * 4] | raw[i * 4 + 1] << 8 | raw[i * 4 + 2] << 16 |
              static_cast<uint32_t>(raw[i * 4 + 3]) << 24;
  return gids;
}

// A shipped map as the loader sees it: its size, its tile names by gid and its tile layers.
struct MapFile {
  int width = 0;
  int height = 0;
  std::map<uint32_t, std::string> tiles;
  // In file order, and only the layers whose data could be unpacked.
  std::vector<std::pair<std::string, std::vector<uint32_t>>> layers;
  // Collected instead of asserted, so that one run of ReadsAsTheLoaderReadsIt lists every problem
  // of a map.
  std::vector<std::string> faults;

  explicit MapFile(const fs::path& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) {
      faults.push_back("not well-formed XML");
      return;
    }
    const pugi::xml_node map = doc.child("map");
    width = map.attribute("width").as_int();
    height = map.attribute("height").as_int();
    if (map.child("group")) faults.push_back("a group layer");
    // The order matters: readLayer needs the map size to know the cell count and the finished tile
    // table to check the gids.
    for (pugi::xml_node set : map.children("tileset")) readTileset(set);
    for (pugi::xml_node layer : map.children("layer")) readLayer(layer);
  }

  void readTileset(pugi::xml_node set) {
    if (set.attribute("source")) faults.push_back("an external tileset");
    if (set.child("image")) faults.push_back("an image tileset");
    // The gid of a tile is firstgid plus its id: with firstgid 1, the tile with id 4 is gid 5. Its
    // name is the source without the ending, so "units/castl.png" is kept as "units/castl".
    const uint32_t first = set.attribute("firstgid").as_uint();
    for (pugi::xml_node tile : set.children("tile")) {
      std::string source = tile.child("image").attribute("source").as_string();
      // Fewer than five characters leave no name before ".png". This test must come first, as it
      // also keeps the subtraction from wrapping on a short source.
      if (source.size() < 5 || source.substr(source.size() - 4) != ".png")
        faults.push_back("a tile picture not named *.png: " + source);
      else
        tiles[first + tile.attribute("id").as_uint()] = source.substr(0, source.size() - 4);
    }
  }

  void readLayer(pugi::xml_node layer) {
    const std::string name = layer.attribute("name").as_string();
    const pugi::xml_node data = layer.child("data");
    if (std::string(data.attribute("encoding").as_string()) != "base64" ||
        std::string(data.attribute("compression").as_string()) != "zlib")
      faults.push_back("layer " + name + " is not base64 with zlib");
    if (layer.attribute("width").as_int() != width || layer.attribute("height").as_int() != height)
      faults.push_back("layer " + name + " has another size than the map");
    auto gids = inflateCells(data.text().as_string(), static_cast<size_t>(width) * height);
    if (!gids) {
      faults.push_back("layer " + name + " does not inflate to one gid per cell");
      return;
    }
    // Gid 0 is an empty cell. The value is looked up whole, so a gid with flip bits set counts as
    // unknown.
    for (uint32_t gid : *gids)
      if (gid != 0 && !tiles.count(gid)) {
        faults.push_back("layer " + name + " holds a gid no tile has: " + std::to_string(gid));
        // One report per layer is enough; the same wrong gid may fill thousands of cells.
        break;
      }
    layers.emplace_back(name, std::move(*gids));
  }

  // The pointer leads into this MapFile and is valid only as long as it lives. The first layer of
  // that name wins, and null means there is none.
  const std::vector<uint32_t>* layer(const std::string& name) const {
    for (const auto& [layerName, gids] : layers)
      if (layerName == name) return &gids;
    return nullptr;
  }

  struct Tile {
    std::string layer;
    std::string name;
    int col;
    int row;
  };
  // Lists the filled cells of every layer but "terrain". The index runs along the rows, so at a
  // width of 20 cell 45 is column 5, row 2. A gid without a tile makes the lookup throw.
  std::vector<Tile> objectTiles() const {
    std::vector<Tile> out;
    for (const auto& [layerName, gids] : layers) {
      if (layerName == "terrain") continue;
      for (size_t i = 0; i < gids.size(); ++i)
        if (gids[i] != 0)
          out.push_back({layerName, tiles.at(gids[i]), static_cast<int>(i % width),
                         static_cast<int>(i / width)});
    }
    return out;
  }
};

// The side a unit folder gives an object in this campaign, as the loader and factory assign it.
int sideOf(const std::string& folder, Table table) {
  // The numbers hold as they stand for human and network maps. Necromancer maps turn 5 into 1, the
  // player's side, and all others into 2; menu maps turn 1 into 2. So "units2" is side 5 in a
  // human mission and side 1 in a necromancer one. Other folders, such as "system", give 0.
  const std::map<std::string, int> kFolders{
      {"units2", 5}, {"units3", 3}, {"units1", 2}, {"units", 1}};
  const auto found = kFolders.find(folder);
  if (found == kFolders.end()) return 0;
  int side = found->second;
  if (table == Table::Necromants) side = side == 5 ? 1 : 2;
  if (table == Table::Menu && side == 1) side = 2;
  return side;
}

// The sides that must be equipped to play by themselves. Types 13 and 1 have exactly one, which
// the building check below relies on when it takes the front; types not listed have none.
std::vector<int> computerSides(int32_t gameType) {
  if (gameType == 66) return {5, 2};
  if (gameType == 13) return {5};
  if (gameType == 1) return {2};
  return {};
}

class ShippedMapsTest : public ::testing::TestWithParam<CatalogueMap> {
 protected:
  static fs::path Folder() { return fs::path(BREVORN_DEFAULT_APP_DIR) / "maps"; }

  // Matches the full name or the part after the folder: "units/castl" finds that one tile, while
  // "castl" finds it in every unit folder. For a name without a slash, npos + 1 wraps to 0 and the
  // whole name is compared. Cells are column first, then row.
  static std::vector<std::pair<int, int>> Cells(const MapFile& map, const std::string& name) {
    std::vector<std::pair<int, int>> cells;
    for (const MapFile::Tile& t : map.objectTiles())
      if (t.name == name || t.name.substr(t.name.find('/') + 1) == name)
        cells.emplace_back(t.col, t.row);
    return cells;
  }

  // Land steps from a cell, through every cell the loader leaves open.
  static std::vector<int> LandDistances(const MapFile& map, std::pair<int, int> from) {
    // One flag per cell, at row * width + column. The outer ring is closed whatever the map holds
    // there.
    std::vector<bool> wall(static_cast<size_t>(map.width) * map.height, false);
    for (int row = 0; row < map.height; ++row)
      for (int col = 0; col < map.width; ++col)
        if (col == 0 || row == 0 || col == map.width - 1 || row == map.height - 1)
          wall[static_cast<size_t>(row) * map.width + col] = true;
    // Only these three markers in the "box" layer block the way. Castles, mines and units do not,
    // so a walk can end on their cells.
    for (const MapFile::Tile& t : map.objectTiles())
      if (t.layer == "box" && (t.name == "system/empty_rect" || t.name == "system/water_rect" ||
                               t.name == "system/buildings_rect"))
        wall[static_cast<size_t>(t.row) * map.width + t.col] = true;
    // -1 means not reached, and it also marks the cells still to be visited. The queue takes cells
    // in order of distance, so the first value a cell gets is its shortest and is never changed.
    std::vector<int> distance(wall.size(), -1);
    std::queue<int> open;
    const int start = from.second * map.width + from.first;
    distance[start] = 0;
    open.push(start);
    while (!open.empty()) {
      const int at = open.front();
      open.pop();
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        const int col = at % map.width + s[0], row = at / map.width + s[1];
        // Has to come before the index is computed: column -1 would otherwise turn into the last
        // cell of the row above.
        if (col < 0 || row < 0 || col >= map.width || row >= map.height) continue;
        const int next = row * map.width + col;
        if (wall[next] || distance[next] >= 0) continue;
        distance[next] = distance[at] + 1;
        open.push(next);
      }
    }
    return distance;
  }
};

TEST_P(ShippedMapsTest, ReadsAsTheLoaderReadsIt) {
  const CatalogueMap& shipped = GetParam();
  const fs::path file = Folder() / (shipped.name + ".tmx");
  ASSERT_TRUE(fs::exists(file)) << file;
  const MapFile map(file);
  for (const std::string& fault : map.faults) ADD_FAILURE() << shipped.name << ": " << fault;
  EXPECT_GE(map.width, 16);
  EXPECT_GE(map.height, 16);
  EXPECT_LE(map.width, 1024);
  EXPECT_LE(map.height, 1024);
  // Both layers are asserted, not just expected, because the next check goes through the pointer
  // and later tests build on them.
  ASSERT_NE(map.layer("terrain"), nullptr);
  ASSERT_NE(map.layer("box"), nullptr);
  EXPECT_EQ(std::count(map.layer("terrain")->begin(), map.layer("terrain")->end(), 0u), 0)
      << "terrain cells without a tile";
  for (const MapFile::Tile& t : map.objectTiles())
    EXPECT_FALSE(t.col == 0 || t.row == 0 || t.col == map.width - 1 || t.row == map.height - 1)
        << t.name << " on the outer ring at " << t.col << "," << t.row;

  std::ifstream picture(Folder() / ("minimap_" + shipped.name + ".png"), std::ios::binary);
  // Zeroed, so a missing or very short picture fails the comparison instead of reading leftover
  // memory.
  char signature[8] = {};
  picture.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG") << "minimap of " << shipped.name;
}

TEST_P(ShippedMapsTest, EverySideHasWhatItsGameTypeNeeds) {
  const CatalogueMap& shipped = GetParam();
  const MapFile map(Folder() / (shipped.name + ".tmx"));
  // Object names without their folder, by side. Being sets, they tell whether a side has a kind of
  // object, not how many.
  std::map<int, std::set<std::string>> objects;
  for (const MapFile::Tile& t : map.objectTiles()) {
    const size_t slash = t.name.find('/');
    if (slash == std::string::npos) continue;
    objects[sideOf(t.name.substr(0, slash), shipped.table)].insert(t.name.substr(slash + 1));
  }
  // Either name will do, so a side may be human or necromancer. Asking for a side without objects
  // adds an empty set, which the loop at the end passes over.
  auto hasAny = [&](int side, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return objects[side].count(name) > 0; });
  };
  if (shipped.table == Table::Humans || shipped.table == Table::Necromants) {
    EXPECT_TRUE(hasAny(1, {"castl", "ncastle"})) << "the player has no castle";
  }
  if (shipped.table == Table::Network) {
    // A network map needs exactly as many start markers as its catalogue row allows users.
    EXPECT_EQ(static_cast<int32_t>(Cells(map, "system/start").size()),
              shipped.row->getInt("MaxUser"));
  }
  for (int side : computerSides(shipped.gameType())) {
    EXPECT_TRUE(hasAny(side, {"castl", "ncastle"})) << "side " << side << " has no castle";
    EXPECT_TRUE(hasAny(side, {"barrack", "nbarracks"})) << "side " << side << " has no barracks";
    EXPECT_TRUE(hasAny(side, {"peas", "nworker"})) << "side " << side << " has no workers";
  }
  // Where a computer side plays there must be build sites, and each has to lie in the "skirmish"
  // layer.
  if (!computerSides(shipped.gameType()).empty()) {
    EXPECT_FALSE(Cells(map, "system/buildingPlace").empty()) << "no build sites";
    for (const MapFile::Tile& t : map.objectTiles()) {
      if (t.name != "system/buildingPlace") continue;
      EXPECT_EQ(t.layer, "skirmish");
    }
  }
  EXPECT_FALSE(Cells(map, "gminer").empty()) << "no gold mine";
  // Razing the last building of any side but the player's wins, so in a mission against one
  // computer side no other side may own a building.
  const std::set<std::string> kBuildings{
      "castl",    "ncastle",    "barrack",     "nbarracks", "farm",      "nfarm",    "sawmill",
      "nsawmill", "blacksmith", "nblacksmith", "shipyard",  "nshipyard", "magicrun", "nmagic",
      "tower1",   "tower2",     "tower3",      "ntower1",   "ntower2",   "ntower3"};
  if (shipped.gameType() != 13 && shipped.gameType() != 1) return;
  for (const auto& [side, names] : objects) {
    // In a type 13 mission sides 1 and 5 may own buildings. A "units3/farm" in a human one is side
    // 3 and fails, and so would a building in a folder that gives side 0.
    if (side == 1 || side == computerSides(shipped.gameType()).front()) continue;
    for (const std::string& name : names) {
      EXPECT_FALSE(kBuildings.count(name)) << name << " of side " << side;
    }
  }
}

TEST_P(ShippedMapsTest, StartsAndMinesAreReachableOnLand) {
  const CatalogueMap& shipped = GetParam();
  const MapFile map(Folder() / (shipped.name + ".tmx"));
  std::vector<std::pair<int, int>> origins;
  // The castle to walk from depends on the campaign, since the player's castle lies in another
  // folder in each; network maps have no fixed castle and use the start markers.
  const std::vector<std::string> castles =
      shipped.table == Table::Humans       ? std::vector<std::string>{"units/castl"}
      : shipped.table == Table::Necromants ? std::vector<std::string>{"units2/ncastle"}
      : shipped.table == Table::Menu       ? std::vector<std::string>{"units2/castl"}
                                           : std::vector<std::string>{"system/start"};
  for (const std::string& castle : castles)
    for (const auto& cell : Cells(map, castle)) origins.push_back(cell);
  ASSERT_FALSE(origins.empty()) << "no castle to walk from";
  // One origin is enough: steps work in both directions, so all cells reached from it can also
  // reach each other.
  const std::vector<int> distance = LandDistances(map, origins.front());
  auto reached = [&](std::pair<int, int> cell) {
    return distance[static_cast<size_t>(cell.second) * map.width + cell.first] >= 0;
  };
  for (const char* target : {"system/start", "gminer", "castl", "ncastle"}) {
    for (const auto& cell : Cells(map, target)) {
      EXPECT_TRUE(reached(cell)) << target << " at " << cell.first << "," << cell.second;
    }
  }
}

// Every start slot of a network map is as far from its nearest gold mine as every other.
TEST_P(ShippedMapsTest, StartSlotsAreFair) {
  const CatalogueMap& shipped = GetParam();
  if (shipped.table != Table::Network) GTEST_SKIP() << "not a network map";
  const MapFile map(Folder() / (shipped.name + ".tmx"));
  std::vector<int> nearest;
  for (const auto& start : Cells(map, "system/start")) {
    const std::vector<int> distance = LandDistances(map, start);
    int best = -1;
    for (const auto& mine : Cells(map, "gminer")) {
      const int d = distance[static_cast<size_t>(mine.second) * map.width + mine.first];
      // Mines out of reach are passed over: with distances -1, 40 and 25 the best is 25. It stays
      // -1 if no mine can be reached, which the lower bound below reports.
      if (d >= 0 && (best < 0 || d < best)) best = d;
    }
    nearest.push_back(best);
  }
  // minmax_element gives end iterators for an empty list, and those must not be read.
  ASSERT_FALSE(nearest.empty());
  const auto [low, high] = std::minmax_element(nearest.begin(), nearest.end());
  EXPECT_GE(*low, 0);
  // A marker lies under the bottom-left corner of what stands on it, so mirroring a castle and a
  // mine of different sizes shifts their markers apart by the difference in size.
  EXPECT_LE(*high - *low, 8);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedMapsTest, ::testing::ValuesIn(CatalogueMaps()),
                         [](const ::testing::TestParamInfo<CatalogueMap>& info) {
                           // The map name becomes part of the test name, so it must be unique and
                           // made of letters, digits and underscores.
                           return info.param.name;
                         });

TEST(ShippedMapsCatalogueTest, NamesEveryMapOfBothCampaignsTheMenuAndTheNetwork) {
  // The tests above run once for each listed map, so a map that dropped out of the list would
  // simply no longer be tested. The fixed total of 34 makes that visible.
  EXPECT_EQ(CatalogueMaps().size(), 14u + 14u + 2u + 4u);
}

}  // namespace

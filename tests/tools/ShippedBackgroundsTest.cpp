// The sea maps as the map tool wrote them: their layer "anim1" names a picture the generated
// atlases hold, and their open water is the see-through veil over it, so the sea scrolls in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "tiled/TiledImage.h"
#include "tiled/TiledReader.h"
#include "tiled/TiledTileLayer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kApp = BREVORN_DEFAULT_APP_DIR;

// Every picture name of the generated atlases.
std::set<std::string> atlasNames() {
  std::set<std::string> names;
  const std::regex subTexture("<SubTexture name=\"([^\"]+)\"");
  // Looks at the files directly in the folder, not in subfolders, and throws if the folder does
  // not exist.
  for (const fs::directory_entry& entry : fs::directory_iterator(kApp / "assets")) {
    if (entry.path().extension() != ".xml") continue;
    std::ifstream in(entry.path());
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), subTexture), end; it != end; ++it)
      names.insert((*it)[1]);
  }
  return names;
}

// The tile names of a layer, without ".png".
std::set<std::string> tilesOf(const TiledMap& map, const std::string& layerName) {
  // A set, so a tile used in a thousand cells appears once. It stays empty if the map has no tile
  // layer of that name or if none of its cells has a picture, and the test below takes an empty
  // "anim1" to mean a map without sea.
  std::set<std::string> tiles;
  for (const auto& layer : map.layers.getAllLayers()) {
    // The cast gives null for layers of other kinds, which are skipped.
    const auto* cells = dynamic_cast<const TiledTileLayer*>(layer.get());
    if (!cells || cells->name != layerName) continue;
    for (const auto& row : cells->data)
      for (int32_t gid : row)
        if (const TiledImage* image = map.tilesets.imageForGid(static_cast<uint32_t>(gid)))
          tiles.insert(image->source.substr(0, image->source.rfind(".png")));
  }
  return tiles;
}

TEST(ShippedBackgroundsTest, TheSeaMapsScrollAPictureOfTheAtlasesUnderSeeThroughWater) {
  const std::set<std::string> pictures = atlasNames();
  std::set<std::string> withSea;
  for (const fs::directory_entry& entry : fs::directory_iterator(kApp / "maps")) {
    if (entry.path().extension() != ".tmx") continue;
    const TiledReader::Result read = TiledReader::loadFromFile(entry.path());
    ASSERT_TRUE(read.ok()) << read.error;
    const std::string name = entry.path().stem().string();
    const std::set<std::string> background = tilesOf(*read.map, "anim1");
    const std::set<std::string> terrain = tilesOf(*read.map, "terrain");
    // A map without sea must not use the veil, since nothing would show beneath it; the remaining
    // checks are for sea maps.
    if (background.empty()) {
      EXPECT_EQ(terrain.count("water_veil"), 0u) << name << " veils water over no sea";
      continue;
    }
    withSea.insert(name);
    // Compares the whole set, so a second picture in the background layer fails as well.
    EXPECT_EQ(background, std::set<std::string>{"water_waves"}) << name;
    EXPECT_EQ(pictures.count("water_waves"), 1u);
    EXPECT_EQ(terrain.count("water_veil"), 1u) << name;
    for (const char* opaque : {"water1", "water2", "water3"})
      EXPECT_EQ(terrain.count(opaque), 0u) << name << " hides its sea under " << opaque;
  }
  EXPECT_EQ(pictures.count("water_veil"), 1u);
  // Pins the exact list: a map that loses its background is excused by the loop above but is
  // missed here, and a new sea map has to be added.
  EXPECT_EQ(withSea,
            (std::set<std::string>{"hummission13", "hummission6", "hummission9", "necrmission13",
                                   "necrmission6", "necrmission9", "test_sea"}));
}

}  // namespace

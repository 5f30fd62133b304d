// The tile pictures that a shipped map's tileset names lie beside the map, so that the map opens
// in the Tiled editor with them; the sources stay the tile names the game reads.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/CatalogueMaps.h"

namespace {

namespace fs = std::filesystem;

struct PngSize {
  bool png = false;
  uint32_t width = 0;
  uint32_t height = 0;
};

uint32_t bigEndian(const unsigned char* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

PngSize readPngSize(const fs::path& file) {
  unsigned char header[24] = {};
  std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
  PngSize size;
  size.png = std::string(reinterpret_cast<char*>(header) + 1, 3) == "PNG" &&
             std::string(reinterpret_cast<char*>(header) + 12, 4) == "IHDR";
  size.width = bigEndian(header + 16);
  size.height = bigEndian(header + 20);
  return size;
}

TEST(ShippedMapPicturesTest, EveryTilePictureLiesBesideTheMapAtItsSize) {
  const fs::path folder = fs::path(BREVORN_DEFAULT_APP_DIR) / "maps";
  for (const CatalogueMap& shipped : CatalogueMaps()) {
    SCOPED_TRACE(shipped.name);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((folder / (shipped.name + ".tmx")).c_str()));
    const pugi::xml_node tileset = doc.child("map").child("tileset");
    ASSERT_TRUE(tileset);
    uint32_t widest = 0, tallest = 0;
    for (const pugi::xml_node tile : tileset.children("tile")) {
      const pugi::xml_node image = tile.child("image");
      const std::string source = image.attribute("source").as_string();
      // Relative, inside the maps folder: the game takes the tile name from the source.
      EXPECT_FALSE(source.empty() || source.front() == '/' ||
                   source.find("..") != std::string::npos)
          << source;
      const PngSize size = readPngSize(folder / source);
      EXPECT_TRUE(size.png) << source;
      EXPECT_EQ(size.width, image.attribute("width").as_uint()) << source;
      EXPECT_EQ(size.height, image.attribute("height").as_uint()) << source;
      EXPECT_EQ(size.width % 32, 0u) << source;
      EXPECT_EQ(size.height % 32, 0u) << source;
      widest = std::max(widest, size.width);
      tallest = std::max(tallest, size.height);
    }
    EXPECT_EQ(tileset.attribute("tilewidth").as_uint(), widest);
    EXPECT_EQ(tileset.attribute("tileheight").as_uint(), tallest);
  }
}

// An object covers the cells above its tile, and the editor draws a tall tile upward from its
// cell: the picture is one row taller than the object, so the editor shows it where it stands.
TEST(ShippedMapPicturesTest, ObjectPicturesReachOneRowAboveTheirFootprint) {
  const fs::path folder = fs::path(BREVORN_DEFAULT_APP_DIR) / "maps";
  const struct {
    const char* source;
    uint32_t width;
    uint32_t height;
  } cases[] = {
      {"units/castl.png", 6 * 32, 8 * 32}, {"units/peas.png", 32, 2 * 32},
      {"units3/tiberium.png", 32, 32},     {"system/start.png", 6 * 32, 8 * 32},
      {"system/water_rect.png", 32, 32},   {"grass1.png", 32, 32},
      {"shore_ine.png", 32, 32},
  };
  for (const auto& c : cases) {
    const PngSize size = readPngSize(folder / c.source);
    EXPECT_TRUE(size.png) << c.source;
    EXPECT_EQ(size.width, c.width) << c.source;
    EXPECT_EQ(size.height, c.height) << c.source;
  }
}

}  // namespace

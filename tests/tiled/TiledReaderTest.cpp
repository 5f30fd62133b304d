/*
 * Checks how TiledReader turns the XML of a Tiled map into a TiledMap, and what it reports when it
 * refuses one. The helpers build the XML from text, so a test states just the part it is about:
 * mapXml wraps a body and puts the units tileset, gids 1 to 3, before it, tileLayer writes a
 * layer, and read passes the text to the reader under the name "test". A result holds a map or an
 * error, so the tests assert ok() before they follow the map pointer. Warnings and refusals also
 * go to the log, which is shared state: a test captures it around one read and stops the capture
 * before it checks anything.
 */
#include "tiled/TiledReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tiled/TiledImageLayer.h"
#include "tiled/base64/Base64.h"

namespace {

// Three pictures as the map tool writes them: a collection of single-picture tiles.
const std::string kUnitsTileset = R"(
 <tileset firstgid="1" name="units" tilewidth="64" tileheight="64" tilecount="3" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
  <tile id="0"><image width="64" height="64" source="units/castle.png"/></tile>
  <tile id="1"><image width="32" height="32" source="units/peasant.png"/></tile>
  <tile id="2" probability="0.5"><image width="32" height="32" source="units/mine.png"/></tile>
 </tileset>)";

// The body comes after the units tileset, so tilesets a test adds stand at index 1 and up and must
// come before the layers in the body. Width and height go only into the map tag; the body has to
// agree with them unless the test wants a mismatch.
std::string mapXml(const std::string& body, int width = 3, int height = 2) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width=")" +
         std::to_string(width) + R"(" height=")" + std::to_string(height) +
         R"(" tilewidth="32" tileheight="32" infinite="0" nextlayerid="5" nextobjectid="9">)" +
         kUnitsTileset + body + "\n</map>\n";
}

// The attributes go into the data tag as they are, and an empty string leaves the tag without an
// encoding. The text stands between line breaks, so the reader has to cope with blanks around it.
// Nothing compares width and height with the number of gids in the text, which lets a test write a
// layer that is too short, too long or of the wrong size.
std::string tileLayer(const std::string& dataAttributes, const std::string& text, int width = 3,
                      int height = 2) {
  return R"(<layer id="1" name="units" width=")" + std::to_string(width) + R"(" height=")" +
         std::to_string(height) + R"("><data )" + dataAttributes + ">\n" + text +
         "\n</data></layer>";
}

// Tiled stores a gid in binary layer data as four bytes, lowest first, whatever the machine's own
// order: gid 3 becomes 03 00 00 00. Six gids therefore make 24 bytes.
std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& gids) {
  std::vector<uint8_t> bytes;
  for (uint32_t gid : gids) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(gid >> shift));
  }
  return bytes;
}

std::vector<uint8_t> zlibOf(const std::vector<uint8_t>& bytes) {
  // compressBound gives the largest size the packed data can have. compress then overwrites size
  // with the real length, and without the resize below the unused tail would be encoded along with
  // the stream.
  uLongf size = compressBound(bytes.size());
  std::vector<uint8_t> packed(size);
  EXPECT_EQ(compress(packed.data(), &size, bytes.data(), bytes.size()), Z_OK);
  packed.resize(size);
  return packed;
}

// Tiled's own layout of long Base64 text: broken lines, indented.
std::string withLineBreaks(const std::string& text) {
  // Six is not a multiple of four, so the breaks also fall inside Base64's groups of four
  // characters: 32 characters become five pieces of six and one of two. A decoder that handled
  // each line by itself would fail here.
  std::string broken;
  for (size_t i = 0; i < text.size(); i += 6) broken += "\n   " + text.substr(i, 6) + " ";
  return broken;
}

// A tile sheet: one picture that Tiled cuts into tiles 10 to 13.
const std::string kSheetTileset = R"(
 <tileset firstgid="10" name="terrain" tilewidth="32" tileheight="32" tilecount="4" columns="2">
  <image source="terrain.png" width="64" height="64"/>
 </tileset>)";

// `count` tile layers of side x side cells, all with the same data text.
std::string manyLayers(int count, int side, const std::string& text) {
  // The text need not fit side x side. The size checks use it with "?" as data, which keeps the
  // XML small while the layers claim a million cells each.
  std::string layers;
  for (int i = 0; i < count; ++i) layers += tileLayer(R"(encoding="csv")", text, side, side);
  return layers;
}

// The name "test" comes back in the log lines, as in "Cannot read map test:" and "Map test:", so
// the expected texts below depend on it.
TiledReader::Result read(const std::string& xml) {
  return TiledReader::loadFromText(xml, "test");
}

// The reference leads into the map, so the caller has to keep the read result alive while it uses
// the layer.
const TiledObjectLayer& onlyObjectLayer(const TiledMap& map) {
  return *map.layers.getObjectLayers().at(0);
}

}  // namespace

TEST(TiledReaderTest, ReadsMapAttributesWithTheirDefaults) {
  // Written out instead of built with mapXml, because the map tag itself is under test and the
  // tileset would get in the way.
  const auto full = read(R"(<map version="1.10" orientation="orthogonal" width="3" height="2"
      tilewidth="32" tileheight="32" backgroundcolor="#80102030" description="Ford">
    <properties><property name="author" value="me"/></properties>
  </map>)");
  ASSERT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(full.map->version, "1.10");
  EXPECT_EQ(full.map->orientation, "orthogonal");
  EXPECT_EQ(full.map->width, 3u);
  EXPECT_EQ(full.map->height, 2u);
  EXPECT_EQ(full.map->tileWidth, 32u);
  // Eight hex digits are read with alpha first: 80 is the alpha, 10 20 30 the red, green and blue.
  EXPECT_EQ(full.map->backgroundColor, 0x80102030u);
  EXPECT_EQ(full.map->description, "Ford");
  EXPECT_EQ(full.map->properties.get("author"), "me");
  // A property that is not there gives nullopt, which callers can tell from a property with an
  // empty value.
  EXPECT_EQ(full.map->properties.get("missing"), std::nullopt);

  // Only the size is given, so the values below are the reader's own defaults. The map has no
  // tilesets and no layers and is still accepted.
  const auto bare = read("<map width='2' height='2'/>");
  ASSERT_TRUE(bare.ok()) << bare.error;
  EXPECT_EQ(bare.map->version, "?");
  EXPECT_EQ(bare.map->backgroundColor, 0xFFFFFFu);
  EXPECT_EQ(bare.map->tilesets.size(), 0u);
  EXPECT_EQ(bare.map->layers.length(), 0u);
}

TEST(TiledReaderTest, EveryTileDataFormGivesTheSameRows) {
  // Six gids for the default 3 x 2 cells. They include 0, the empty cell, and a repeated gid
  // across the row break, so a wrong row length shows up in the result.
  const std::vector<uint32_t> gids = {1, 0, 2, 3, 3, 0};
  const std::string plain = Base64::encode(littleEndian(gids));
  const std::string packed = Base64::encode(zlibOf(littleEndian(gids)));
  const struct {
    const char* name;
    std::string attributes;
    std::string text;
  } forms[] = {
      {"csv", R"(encoding="csv")", "1,0,2,\n3,3,0"},
      {"base64", R"(encoding="base64")", plain},
      {"base64 zlib", R"(encoding="base64" compression="zlib")", packed},
      {"base64 broken", R"(encoding="base64")", withLineBreaks(plain)},
      {"base64 zlib broken", R"(encoding="base64" compression="zlib")", withLineBreaks(packed)},
  };
  for (const auto& form : forms) {
    const auto result = read(mapXml(tileLayer(form.attributes, form.text)));
    ASSERT_TRUE(result.ok()) << form.name << ": " << result.error;
    const TiledTileLayer& layer = *result.map->layers.getTileLayers().at(0);
    // Gids fill the rows from left to right and top to bottom, so the fourth gid, 3, becomes the
    // first cell of the second row.
    EXPECT_EQ(layer.data, (TileRows{{1, 0, 2}, {3, 3, 0}})) << form.name;
    // The layer keeps the encoding from the file. Compression leaves it alone, so both zlib forms
    // still say "base64".
    EXPECT_EQ(layer.encoding, form.attributes.find("csv") != std::string::npos ? "csv" : "base64");
  }
}

TEST(TiledReaderTest, SeveralTilesetsResolveGidsInFileOrder) {
  // Tile ids may have gaps: nature holds only ids 2 and 11, although its tile count is 12. A
  // tile's gid is the firstgid plus its id, so these are gids 12 and 21, and both are used in the
  // layer.
  const auto result = read(mapXml(R"(
 <tileset firstgid="10" name="nature" tilewidth="32" tileheight="32" tilecount="12" columns="0">
  <tile id="2"><image source="nature/tree.png"/></tile>
  <tile id="11"><image source="nature/rock.png"/></tile>
 </tileset>
 <tileset firstgid="30" name="units" tilewidth="32" tileheight="32">
  <tileoffset x="4" y="-8"/>
  <image source="water.png" width="32" height="32" trans="ff00ff"/>
 </tileset>)" + tileLayer(R"(encoding="csv")", "1,12,30,\n0,21,3")));
  ASSERT_TRUE(result.ok()) << result.error;
  const TiledTilesets& tilesets = result.map->tilesets;
  ASSERT_EQ(tilesets.size(), 3u);
  EXPECT_EQ(tilesets.getTileset(1)->firstGid, 10u);
  // The index counts from 0, so 3 is one past the last of the three tilesets and gives null
  // instead of failing.
  EXPECT_EQ(tilesets.getTileset(3), nullptr);
  EXPECT_EQ(tilesets.getTilesetByName("units")->firstGid, 30u);  // the later of one name
  EXPECT_EQ(tilesets.getTilesetByName("nature")->tiles.size(), 2u);
  const TiledTileset& water = *tilesets.getTileset(2);
  EXPECT_TRUE(water.isImageTileset());
  EXPECT_EQ(water.tileOffset.x, 4);
  EXPECT_EQ(water.tileOffset.y, -8);
  EXPECT_EQ(water.image.transparentColor, 0xFF00FF);
  // -1 stands for no transparent colour. It can't be 0, since that is black, a colour a file may
  // name.
  EXPECT_EQ(tilesets.getTileset(0)->image.transparentColor, -1);

  // Gids 1 and 3 are ids 0 and 2 of the first tileset, and 30 is the single picture of the last
  // one, which makes 31 and 4 fall outside. 0x80000001 is gid 1 with the highest flip bit set: the
  // lookup does not strip that bit, so it finds no picture. 0 is the empty cell.
  const struct {
    uint32_t gid;
    const char* source;
  } cases[] = {
      {1, "units/castle.png"},
      {3, "units/mine.png"},
      {12, "nature/tree.png"},
      {21, "nature/rock.png"},
      {30, "water.png"},
      {31, nullptr},
      {4, nullptr},
      {0x80000001u, nullptr},
      {0, nullptr},
  };
  for (const auto& c : cases) {
    const TiledImage* image = tilesets.imageForGid(c.gid);
    if (c.source == nullptr) {
      EXPECT_EQ(image, nullptr) << c.gid;
    } else {
      ASSERT_NE(image, nullptr) << c.gid;
      EXPECT_EQ(image->source, c.source) << c.gid;
    }
  }
}

TEST(TiledReaderTest, AnEarlierTilesetWinsOverACloserFirstGid) {
  // The units tileset covers gids 1 to 3 and this one starts at 2, so gid 2 belongs to both. A
  // search for the highest firstgid that is not above the gid would return late/a.png.
  const auto result = read(mapXml(R"(
 <tileset firstgid="2" name="late">
  <tile id="0"><image source="late/a.png"/></tile>
 </tileset>)" + tileLayer(R"(encoding="csv")", "2,0,0,0,0,0")));
  ASSERT_TRUE(result.ok()) << result.error;
  // gid 2 is tile 1 of the first tileset before it is tile 0 of the second.
  EXPECT_EQ(result.map->tilesets.imageForGid(2)->source, "units/peasant.png");
}

TEST(TiledReaderTest, ObjectLayersKeepObjectsWithTheirProperties) {
  const auto result = read(mapXml(R"(
 <objectgroup id="2" name="box" visible="false" opacity="0.5">
  <properties><property name="side" value="2"/></properties>
  <object id="1" name="start" type="marker" x="12.7" y="-3.5" width="32" height="32">
   <properties>
    <property name="slot" value="1"/>
    <property name="slot" value="2"/>
    <property name="kind" type="int" value="7"/>
   </properties>
  </object>
  <object id="2" type="marker" gid="2" x="64" y="96" width="32" height="32" visible="0"/>
  <object id="3" name="start" x="5" y="6"><ellipse/></object>
  <object id="4" name="shore"><polygon points="0,0 32,0.5 32,32"/></object>
  <object id="5" name="road"><polyline points="0,0 -16,8"/></object>
 </objectgroup>)"));
  ASSERT_TRUE(result.ok()) << result.error;
  const TiledObjectLayer& layer = onlyObjectLayer(*result.map);
  EXPECT_EQ(layer.name, "box");
  EXPECT_TRUE(layer.visible);  // only "0" hides
  EXPECT_EQ(layer.opacity, 0.5);
  EXPECT_EQ(layer.properties.get("side"), "2");
  ASSERT_EQ(layer.objects().size(), 5u);

  const TiledObject& first = *layer.getObjectByIndex(0);
  // Object positions lose their fraction towards zero: 12.7 becomes 12 and -3.5 becomes -3, where
  // rounding down would give -4. The points of a polygon keep theirs, as the 0.5 further down
  // shows.
  EXPECT_EQ(first.x, 12);
  EXPECT_EQ(first.y, -3);
  EXPECT_EQ(first.width, 32u);
  EXPECT_EQ(first.shape, TiledObject::RECTANGLE);
  // When a property is given twice, the later value replaces the earlier one. The value stays text
  // even if the file gives it the type int.
  EXPECT_EQ(first.properties.get("slot"), "2");
  EXPECT_EQ(first.properties.get("kind"), "7");

  const TiledObject& tile = *layer.getObjectByIndex(1);
  EXPECT_EQ(tile.gid, 2u);
  EXPECT_FALSE(tile.visible);
  // Five objects have indexes 0 to 4, so 5 gives null.
  EXPECT_EQ(layer.getObjectByIndex(5), nullptr);

  EXPECT_EQ(layer.getObjectByName("start")->shape, TiledObject::ELLIPSE);  // the last of a name
  // Object 2 has no name, yet an empty name does not find it. The same goes for an empty type
  // below, although three objects have none.
  EXPECT_EQ(layer.getObjectByName(""), nullptr);
  const auto markers = layer.getObjectsByType("marker");
  ASSERT_EQ(markers.size(), 2u);
  // Comparing addresses shows that the search by type returns the layer's own objects, in file
  // order, and not copies of them.
  EXPECT_EQ(markers[0], &first);
  EXPECT_EQ(markers[1], &tile);
  EXPECT_TRUE(layer.getObjectsByType("").empty());

  const TiledObject& shore = *layer.getObjectByName("shore");
  EXPECT_EQ(shore.shape, TiledObject::POLYGON);
  ASSERT_EQ(shore.points.size(), 3u);
  EXPECT_EQ(shore.points[1].x, 32);
  EXPECT_EQ(shore.points[1].y, 0.5);
  const TiledObject& road = *layer.getObjectByName("road");
  EXPECT_EQ(road.shape, TiledObject::POLYLINE);
  ASSERT_EQ(road.points.size(), 2u);
  EXPECT_EQ(road.points[1].x, -16);
}

TEST(TiledReaderTest, LayersKeepFileOrderAndSkipGroups) {
  const auto result = read(mapXml(tileLayer(R"(encoding="csv")", "1,1,1,1,1,1") + R"(
 <group id="7" name="folder">
  <layer id="8" name="hidden inside" width="3" height="2"><data encoding="csv">1,1,1,1,1,1</data></layer>
 </group>
 <objectgroup id="2" name="skirmish"/>
 <imagelayer id="3" name="sky" visible="0"><image source="sky.png" width="96" height="64"/></imagelayer>
 <layer id="4" name="ground" width="3" height="2" visible="0"><data encoding="csv">0,0,0,0,0,0</data></layer>)"));
  ASSERT_TRUE(result.ok()) << result.error;
  const TiledLayers& layers = result.map->layers;
  // Five layers are written but four count: the one inside the group is dropped together with the
  // group. The object layer stays although it is empty.
  ASSERT_EQ(layers.length(), 4u);
  std::vector<std::string> names;
  for (const auto& layer : layers.getAllLayers()) names.push_back(layer->name);
  EXPECT_EQ(names, (std::vector<std::string>{"units", "skirmish", "sky", "ground"}));

  // Sky and ground have visible="0" and fall out here, but they remain in the lists by kind and in
  // the full list.
  ASSERT_EQ(layers.getVisibleLayers().size(), 2u);
  EXPECT_EQ(layers.getVisibleLayers()[1]->name, "skirmish");
  ASSERT_EQ(layers.getTileLayers().size(), 2u);
  EXPECT_EQ(layers.getTileLayers()[1]->name, "ground");
  ASSERT_EQ(layers.getObjectLayers().size(), 1u);
  // The full list holds the common base type. The cast gives null if the third layer is not an
  // image layer, so the check has to come before the picture is read.
  const auto* sky = dynamic_cast<const TiledImageLayer*>(layers.getAllLayers()[2].get());
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->image.source, "sky.png");
  EXPECT_EQ(sky->image.width, 96u);
}

TEST(TiledReaderTest, BadMapsFailWholeWithALogLine) {
  // 4 MiB of zeros pack into a few kilobytes. A 3 x 2 layer needs 3 * 2 * 4 = 24 bytes, so the
  // reader has to give up as soon as the data grows past that.
  const std::string zeros = Base64::encode(zlibOf(std::vector<uint8_t>(4 << 20)));
  // 24 bytes make 32 Base64 characters. The case that puts a "*" after the first 16 leaves 12
  // readable bytes, which are the 3 gids its message counts.
  const std::string plain = Base64::encode(littleEndian({1, 2, 3, 1, 2, 3}));
  // The errors are the start of the message, as some go on with details. Several cases also fix
  // which check comes first: the 1 x 5000 layer differs from its map too, but is refused for its
  // size. 2147483657 is 0x80000009, gid 9 with a flip bit, so flipping does not excuse a gid no
  // tileset holds, and the message shows the full number. The sheet has gids 10 to 13, which makes
  // 14 the first one past it. 17 layers of 1024 x 1024 are one more than the 16 that fit the
  // limit.
  const struct {
    const char* name;
    std::string xml;
    std::string error;
  } cases[] = {
      {"malformed", mapXml("<layer name='x'>"), "Malformed XML: "},
      {"empty text", "", "Malformed XML: No document element found at offset 0"},
      {"short csv", mapXml(tileLayer(R"(encoding="csv")", "1,2,3,1,2")),
       "Layer \"units\" holds 5 gids for 3 x 2 cells"},
      {"long csv", mapXml(tileLayer(R"(encoding="csv")", "1,2,3,1,2,3,1")),
       "Layer \"units\" holds 7 gids for 3 x 2 cells"},
      {"base64 cut by a bad character",
       mapXml(tileLayer(R"(encoding="base64")", plain.substr(0, 16) + "*" + plain.substr(16))),
       "Layer \"units\" holds 3 gids for 3 x 2 cells"},
      {"gid above every tile", mapXml(tileLayer(R"(encoding="csv")", "1,2,3,\n1,9,3")),
       "Layer \"units\" has gid 9 at cell 1, 1 that no tileset holds"},
      {"flipped gid of no tile", mapXml(tileLayer(R"(encoding="csv")", "1,2,3,\n2147483657,0,0")),
       "Layer \"units\" has gid 2147483657 at cell 0, 1 that no tileset holds"},
      {"gid past the tile count of a sheet",
       mapXml(kSheetTileset + tileLayer(R"(encoding="csv")", "1,2,3,\n1,14,3")),
       "Layer \"units\" has gid 14 at cell 1, 1 that no tileset holds"},
      {"external tileset",
       mapXml(R"(<tileset firstgid="4" source="terrain.tsx"/>)" +
              tileLayer(R"(encoding="csv")", "1,2,5,\n1,2,3")),
       "Layer \"units\" has gid 5 at cell 2, 0 of the tileset in the external file "
       "\"terrain.tsx\", which the game does not read: embed the tileset in the map"},
      {"infinite map",
       R"(<map width="3" height="2" infinite="1"><layer name="units" width="3" height="2">
           <data encoding="csv"><chunk x="0" y="0" width="16" height="16">1</chunk></data>
          </layer></map>)",
       "The map is infinite (infinite=\"1\"), which the game does not read: untick Infinite in "
       "the map's properties"},
      {"layer wider than the map", mapXml(tileLayer(R"(encoding="csv")", "1,1,1,1,1,1,1,1", 4)),
       "Layer \"units\" of 4 x 2 cells differs from the map of 3 x 2 cells"},
      {"layer lower than the map", mapXml(tileLayer(R"(encoding="csv")", "1,1,1", 3, 1)),
       "Layer \"units\" of 3 x 1 cells differs from the map of 3 x 2 cells"},
      // The data would fail to decode: the sizes alone refuse these, before any layer is read.
      {"big layers on a small map", mapXml(manyLayers(600, 1024, "?"), 8, 8),
       "Layer \"units\" of 1024 x 1024 cells differs from the map of 8 x 8 cells"},
      {"more cells than a map may hold", mapXml(manyLayers(17, 1024, "?"), 1024, 1024),
       "The map's 17 tile layers of 1024 x 1024 cells hold 17825792 cells, more than the "
       "16777216 a map may hold"},
      {"gid that is no number", mapXml(tileLayer(R"(encoding="csv")", "1,2,3,1,two,3")),
       "Invalid gid: two"},
      {"oversize map", mapXml("", 1025, 10), "Map of 1025 x 10 cells is larger than 1024 x 1024"},
      {"oversize layer", mapXml(tileLayer(R"(encoding="csv")", "1", 1, 5000)),
       "Layer \"units\" of 1 x 5000 cells is larger than 1024 x 1024"},
      {"zlib bomb", mapXml(tileLayer(R"(encoding="base64" compression="zlib")", zeros)),
       "Tile data inflates beyond 24 bytes"},
      {"broken zlib", mapXml(tileLayer(R"(encoding="base64" compression="zlib")", plain)),
       "Tile data does not inflate"},
      {"no data", mapXml(R"(<layer name="units" width="3" height="2"/>)"),
       "Layer \"units\" has no data"},
      {"one element per tile", mapXml(tileLayer("", "<tile gid='1'/>")),
       "Unsupported encoding: null"},
      {"gzip", mapXml(tileLayer(R"(encoding="base64" compression="gzip")", plain)),
       "gzip is unsupported, change Tiled preferences to use zlib"},
      {"zstd", mapXml(tileLayer(R"(encoding="base64" compression="zstd")", plain)),
       "Unsupported compression: zstd"},
      {"two blanks in a polygon",
       mapXml(
           R"(<objectgroup name="box"><object><polygon points="0,0  1,1"/></object></objectgroup>)"),
       "Invalid poly point: "},
      {"three numbers in a point",
       mapXml(
           R"(<objectgroup name="box"><object><polyline points="0,0,1"/></object></objectgroup>)"),
       "Invalid poly point: 0,0,1"},
  };
  for (const auto& c : cases) {
    platform::Log::startCapture();
    const auto result = read(c.xml);
    // The capture ends before the checks, so the log is back to normal when they report. The
    // checks are EXPECTs, which lets the remaining cases run after a failure.
    const std::string log = platform::Log::stopCapture();
    EXPECT_FALSE(result.ok()) << c.name;
    // Compares only as many characters as the case gives. A message shorter than that fails as
    // well.
    EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << c.name;
    EXPECT_NE(log.find("Cannot read map test: " + c.error), std::string::npos) << c.name << log;
  }
}

TEST(TiledReaderTest, FlippedTilesAndSheetTilesAreKeptAndNamedInOneWarning) {
  // 0x80000001 is gid 1 with the highest bit set, 0x60000002 is gid 2 with the next two bits set.
  // Together they fill two neighbouring cells and cover all three flip bits.
  const std::string flipped = std::to_string(0x80000001u) + "," + std::to_string(0x60000002u);
  // Gid 10, the sheet's first tile, is accepted without a warning, while 11 to 13 are counted.
  // 0x8000000B is gid 11 with a flip bit: it would fit both groups but counts only as flipped, so
  // the last case has 3 flipped cells and 1 sheet cell. Cells are named column first, so "1, 0" is
  // the second cell of the top row.
  const struct {
    const char* name;
    std::string data;
    std::vector<std::string> logged;  // empty: no warning at all
  } cases[] = {
      {"clean", "1,10,3,\n0,2,1", {}},
      {"flipped",
       "1,2,3,\n0," + flipped,
       {"Map test: skipped 2 cells whose gid has the flip bits set (a tile flipped or rotated in "
        "Tiled; the game does not flip tiles), the first in layer \"units\" at cell 1, 1\n"}},
      {"sheet",
       "1,11,13,\n10,0,0",
       {"Map test: skipped 2 cells with a tile of the tile sheet \"terrain\" other than its "
        "first (",
        "the first in layer \"units\" at cell 1, 0\n"}},
      {"both, a flipped sheet tile counted as flipped",
       "0,0,12,\n" + std::to_string(0x8000000Bu) + "," + flipped,
       {"Map test: skipped 3 cells whose gid has the flip bits set",
        "the first in layer \"units\" at cell 0, 1; 1 cell with a tile of the tile sheet "
        "\"terrain\" other than its first",
        "the first in layer \"units\" at cell 2, 0\n"}},
  };
  for (const auto& c : cases) {
    platform::Log::startCapture();
    const auto result = read(mapXml(kSheetTileset + tileLayer(R"(encoding="csv")", c.data)));
    const std::string log = platform::Log::stopCapture();
    ASSERT_TRUE(result.ok()) << c.name << ": " << result.error;
    // The log says skipped, but the cells keep their place in the row. If they were dropped, the
    // cells after them would move to the left.
    EXPECT_EQ(result.map->layers.getTileLayers().at(0)->data.at(1).size(), 3u) << c.name;
    if (c.logged.empty()) EXPECT_EQ(log.find("skipped"), std::string::npos) << c.name << log;
    for (const std::string& part : c.logged) {
      EXPECT_NE(log.find(part), std::string::npos) << c.name << ": " << log;
    }
    // The first and the last match are the same only if the word occurs at most once. The clean
    // case passes too, since both searches then find nothing.
    EXPECT_EQ(log.find("skipped"), log.rfind("skipped")) << c.name << ": one line only";
  }
  // The rows keep the flip bits; the walk finds no picture for them.
  const auto result = read(mapXml(tileLayer(R"(encoding="csv")", "1,2,3,\n0," + flipped)));
  ASSERT_TRUE(result.ok()) << result.error;
  // As a signed number, a gid with the highest bit set is negative. It has to be cast back to
  // unsigned before it is compared or looked up.
  const int32_t gid = result.map->layers.getTileLayers().at(0)->data[1][1];
  EXPECT_EQ(static_cast<uint32_t>(gid), 0x80000001u);
  EXPECT_EQ(result.map->tilesets.imageForGid(static_cast<uint32_t>(gid)), nullptr);
}

TEST(TiledReaderTest, ReadsFilesAndNamesAMissingOne) {
  // The test program's main sets this variable to its temporary folder and deletes the folder at
  // the end, so the map needs no cleanup here. Without the variable getenv returns null, from
  // which no path can be built.
  const std::filesystem::path folder = std::getenv("BREVORN_TEST_ROOT");
  const std::filesystem::path path = folder / "tiled-reader-map.tmx";
  // The stream is a temporary that closes at the end of this statement, so the whole map is on
  // disk before the reader opens it.
  std::ofstream(path) << mapXml(tileLayer(R"(encoding="csv")", "1,2,3,3,2,1"));
  const auto result = TiledReader::loadFromFile(path);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.map->layers.getTileLayers().at(0)->data, (TileRows{{1, 2, 3}, {3, 2, 1}}));

  platform::Log::startCapture();
  const auto missing = TiledReader::loadFromFile(folder / "no-such-map.tmx");
  const std::string log = platform::Log::stopCapture();
  EXPECT_FALSE(missing.ok());
  // rfind with position 0 can match only at the start, so this checks how the message begins and
  // leaves its ending open.
  EXPECT_EQ(missing.error.rfind("Cannot open the file", 0), 0u) << missing.error;
  EXPECT_NE(log.find("no-such-map.tmx"), std::string::npos) << log;
}

/*
 * Checks how the text of Tiled maps becomes tile rows, colours and numbers. The tile data tests
 * build their input backwards from the gids they expect: littleEndian lays out the bytes, zlibOf
 * packs them and Base64::encode makes the text that TiledUtils::stringToTileData has to undo.
 * Refusals go through errorOf, which turns a thrown TiledError into its message, so success and
 * failure compare as plain strings. The tests share constants only and can run in any order.
 */
#include "tiled/TiledUtils.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tiled/TiledError.h"
#include "tiled/base64/Base64.h"

namespace {

// Four bytes a gid, lowest first: 1 becomes 01 00 00 00. Shifting instead of copying memory keeps
// the result the same on a host of either byte order.
std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& gids) {
  std::vector<uint8_t> bytes;
  for (uint32_t gid : gids) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(gid >> shift));
  }
  return bytes;
}

std::vector<uint8_t> zlibOf(const std::vector<uint8_t>& bytes) {
  // compressBound gives the worst case, and compress overwrites size with the length it really
  // used, so the resize below cuts off the unused tail.
  uLongf size = compressBound(bytes.size());
  std::vector<uint8_t> packed(size);
  EXPECT_EQ(compress(packed.data(), &size, bytes.data(), bytes.size()), Z_OK);
  packed.resize(size);
  return packed;
}

const std::optional<std::string> kNone;
const std::optional<std::string> kBase64 = "base64";
const std::optional<std::string> kCsv = "csv";
const std::optional<std::string> kZlib = "zlib";
constexpr size_t kRoomy = 1 << 20;

// The width is fixed at 3 and the rows are thrown away. Only TiledError is caught; an exception of
// another type escapes and fails the test.
std::string errorOf(std::string_view text, const std::optional<std::string>& encoding,
                    const std::optional<std::string>& compression, size_t maxBytes = kRoomy) {
  try {
    TiledUtils::stringToTileData(text, 3, encoding, compression, maxBytes);
  } catch (const TiledError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(TiledUtilsTest, FillsRowsOfTheWidthAndKeepsAShortLastRow) {
  const std::string text = Base64::encode(zlibOf(littleEndian({1, 2, 3, 4, 5, 6, 7})));
  EXPECT_EQ(TiledUtils::stringToTileData(text, 3, kBase64, kZlib, kRoomy),
            (TileRows{{1, 2, 3}, {4, 5, 6}, {7}}));
  // Empty text still yields one row, which is empty, and not an empty list of rows.
  EXPECT_EQ(TiledUtils::stringToTileData("", 3, kBase64, kNone, kRoomy), TileRows(1));
}

TEST(TiledUtilsTest, CsvTrimsEntriesAndKeepsFlipBits) {
  EXPECT_EQ(TiledUtils::stringToTileData(" 1, 2,\n3 ,\r\n\t4", 2, kCsv, kNone, kRoomy),
            (TileRows{{1, 2}, {3, 4}}));
  // 2147483649 is 0x80000001, gid 1 with the top bit set. It exceeds the signed 32-bit range, so
  // the cell is cast back to unsigned before comparing.
  const TileRows flipped = TiledUtils::stringToTileData("2147483649", 1, kCsv, kNone, kRoomy);
  EXPECT_EQ(static_cast<uint32_t>(flipped[0][0]), 0x80000001u);
}

TEST(TiledUtilsTest, Base64SkipsWhiteSpaceAnywhere) {
  const std::string text = Base64::encode(zlibOf(littleEndian({1, 2, 3, 4, 5, 6})));
  std::string broken;
  // White space goes in before every fifth character, so the breaks fall at changing places within
  // the groups of four.
  for (size_t i = 0; i < text.size(); ++i)
    broken += (i % 5 == 4 ? "\n  \t" : "") + text.substr(i, 1);
  EXPECT_EQ(TiledUtils::stringToTileData(broken, 3, kBase64, kZlib, kRoomy),
            (TileRows{{1, 2, 3}, {4, 5, 6}}));
}

TEST(TiledUtilsTest, RefusedDataNamesItsReason) {
  const std::string plain = Base64::encode(littleEndian({1, 2, 3}));
  // Shared by two cases: its first 12 characters decode to 9 bytes, a stream cut off early, and
  // the whole text inflates far past a cap of 36.
  const std::string zeros = Base64::encode(zlibOf(std::vector<uint8_t>(1 << 20)));
  const struct {
    std::string text;
    std::optional<std::string> encoding;
    std::optional<std::string> compression;
    size_t maxBytes;
    std::string error;
  } cases[] = {
      {"1,2,3", kNone, kNone, kRoomy, "Unsupported encoding: null"},
      {"1,2,3", "xml", kNone, kRoomy, "Unsupported encoding: xml"},
      {plain, kBase64, "gzip", kRoomy, "gzip is unsupported, change Tiled preferences to use zlib"},
      {plain, kBase64, "zstd", kRoomy, "Unsupported compression: zstd"},
      {"1,,3", kCsv, kNone, kRoomy, "Invalid gid: "},
      {"1,x,3", kCsv, kNone, kRoomy, "Invalid gid: x"},
      {"1,-2,3", kCsv, kNone, kRoomy, "Invalid gid: -2"},
      {"1,4294967296", kCsv, kNone, kRoomy, "Invalid gid: 4294967296"},
      {plain, kBase64, kZlib, kRoomy, "Tile data does not inflate"},
      {zeros.substr(0, 12), kBase64, kZlib, kRoomy, "Tile data does not inflate"},
      {zeros, kBase64, kZlib, 36, "Tile data inflates beyond 36 bytes"},
      {"AQID", kBase64, kNone, kRoomy, "Tile data of 3 bytes is not a whole number of gids"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf(c.text, c.encoding, c.compression, c.maxBytes), c.error) << c.text;
  }
}

TEST(TiledUtilsTest, InflationUpToTheCapIsAllowed) {
  const std::string text = Base64::encode(zlibOf(littleEndian({1, 2, 3})));
  // Three gids take 12 bytes: the cap itself is still allowed, and one byte less is refused.
  EXPECT_EQ(errorOf(text, kBase64, kZlib, 12), "no error");
  EXPECT_EQ(errorOf(text, kBase64, kZlib, 11), "Tile data inflates beyond 11 bytes");
}

TEST(TiledUtilsTest, ColoursReadAsHexadecimal) {
  const struct {
    const char* text;
    uint32_t value;
  } cases[] = {
      {"#ff8000", 0xFF8000},
      {"#80ff8000", 0x80FF8000},
      {"ff00ff", 0xFF00FF},
      {"#zz", 0},
      {"", 0},
      {"#", 0},
      {"#1234567890", 0},
      {"#-12", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TiledUtils::colorStringToUint(c.text), c.value) << c.text;
}

TEST(TiledUtilsTest, NumbersCutTowardZeroAndSaturate) {
  // Text that is not wholly a number gives 0, so "12px" is not 12, while blanks around a number
  // are accepted. Negative values become 0 when read as unsigned.
  const struct {
    const char* text;
    int32_t asInt;
    uint32_t asUint;
  } cases[] = {
      {"12.7", 12, 12},
      {"-3.5", -3, 0},
      {" 7 ", 7, 7},
      {"", 0, 0},
      {"abc", 0, 0},
      {"12px", 0, 0},
      {"1e12", std::numeric_limits<int32_t>::max(), std::numeric_limits<uint32_t>::max()},
      {"-1e12", std::numeric_limits<int32_t>::min(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TiledUtils::toInt(c.text), c.asInt) << c.text;
    EXPECT_EQ(TiledUtils::toUint(c.text), c.asUint) << c.text;
  }
}

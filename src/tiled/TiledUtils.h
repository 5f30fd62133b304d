#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

using TileRows = std::vector<std::vector<int32_t>>;

// Conversions shared by the map's classes: attribute values and tile data.
class TiledUtils {
 public:
  // The largest map, in cells along each side.
  static constexpr uint32_t kMaxCellsPerSide = 1024;
  // The cells of all tile layers together: the largest map sixteen layers deep, far above any
  // shipped map (six layers), so that a few megabytes of text cannot claim gigabytes.
  static constexpr uint64_t kMaxTileLayerCells = uint64_t{kMaxCellsPerSide} * kMaxCellsPerSide * 16;
  // Throws TiledError naming `what` when either side is above the cap.
  static void checkSize(const std::string& what, uint32_t width, uint32_t height);

  // Decodes a layer's tile data into rows of `width` gids; the last row may be shorter. Base64
  // text may be broken by white space anywhere. Inflated data above `maxBytes` fails, so a tiny
  // stream cannot claim gigabytes. Throws TiledError.
  static TileRows stringToTileData(std::string_view text, uint32_t width,
                                   const std::optional<std::string>& encoding,
                                   const std::optional<std::string>& compression, size_t maxBytes);
  // "#rrggbb" or "#aarrggbb" (the "#" optional); anything that is not hexadecimal gives 0.
  static uint32_t colorStringToUint(std::string_view text);

  // Numbers as attributes hold them: blanks around are allowed, the empty text is 0, and text
  // that is not a number gives NaN (and so 0 as an integer).
  static double toReal(std::string_view text);
  // Cut toward zero and held at the ends of the type's range.
  static int32_t toInt(std::string_view text);
  static uint32_t toUint(std::string_view text);

  static std::string readText(const pugi::xml_node& node, const char* name);
  static int32_t readInt(const pugi::xml_node& node, const char* name);
  static uint32_t readUint(const pugi::xml_node& node, const char* name);
  // `fallback` when the attribute is absent.
  static double readReal(const pugi::xml_node& node, const char* name, double fallback);
  // Hidden only by a `visible` attribute that is exactly "0".
  static bool readVisible(const pugi::xml_node& node);
};

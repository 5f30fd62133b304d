#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "tiled/TiledError.h"
#include "tiled/TiledUtils.h"
#include "tiled/base64/Base64.h"

namespace {

struct Format {
  std::optional<std::string> encoding;
  std::optional<std::string> compression;
};

const Format kFormats[] = {
    {"csv", std::nullopt}, {"base64", std::nullopt}, {"base64", "zlib"},
    {"base64", "gzip"},    {"xml", std::nullopt},    {std::nullopt, std::nullopt},
};

}  // namespace

// A layer's data as the map holds it. The first byte picks the encoding and compression, the
// next two the layer's width and height (the inflate cap is their cells, as the reader sets
// it), the rest is the text. Decoding either throws the map's own error or gives rows of the
// width within the cap; Base64 gives back what it encoded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const Format& format = kFormats[data[0] % std::size(kFormats)];
  const uint32_t width = data[1];
  const std::size_t maxBytes = std::size_t{width} * data[2] * 4;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
  try {
    const TileRows rows =
        TiledUtils::stringToTileData(text, width, format.encoding, format.compression, maxBytes);
    std::size_t gids = 0;
    for (const auto& row : rows) {
      FuzzCheck(row.size() <= std::max<uint32_t>(width, 1), "no row is wider than the layer");
      gids += row.size();
    }
    FuzzCheck(!format.compression || gids * 4 <= maxBytes, "inflated data keeps to its cap");
  } catch (const TiledError&) {
  }
  const std::vector<uint8_t> bytes(data + 3, data + size);
  FuzzCheck(Base64::decode(Base64::encode(bytes)) == bytes, "Base64 gives back what it encoded");
  return 0;
}

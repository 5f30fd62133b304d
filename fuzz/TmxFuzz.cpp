#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledReader.h"
#include "tiled/TiledTileLayer.h"
#include "tiled/TiledUtils.h"

// Any bytes as a TMX map. The reader gives a map or a reason, and a map it gives keeps the
// promises the map walk relies on: within the size cap, and every tile layer whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TiledReader::Result read = TiledReader::loadFromText(text, "fuzz input");
  FuzzCheck(read.ok() == read.error.empty(), "a map comes without a reason, a refusal with one");
  if (!read.ok()) return 0;
  const TiledMap& map = *read.map;
  FuzzCheck(map.width <= TiledUtils::kMaxCellsPerSide && map.height <= TiledUtils::kMaxCellsPerSide,
            "the map keeps to the size cap");
  for (const TiledTileLayer* layer : map.layers.getTileLayers()) {
    std::size_t gids = 0;
    for (const auto& row : layer->data) {
      FuzzCheck(row.size() <= std::max<uint32_t>(layer->width, 1),
                "no row is wider than its layer");
      gids += row.size();
      for (const int32_t gid : row) map.tilesets.imageForGid(static_cast<uint32_t>(gid));
    }
    FuzzCheck(gids == std::size_t{layer->width} * layer->height, "a tile layer holds every cell");
  }
  return 0;
}

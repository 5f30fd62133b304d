/*
 * Gives each map cell one colour, first from the ground and then from the trees, mines and oil
 * laid over it, and blows the cells up into square pixel blocks for the PNG writer. Placements are
 * painted in list order, so a later one covers an earlier one.
 */
#include "Minimap.h"

#include <algorithm>

#include "Kinds.h"
#include "Png.h"

namespace {

uint32_t colourOf(Terrain::Cell cell, const std::string& look) {
  switch (cell) {
    case Terrain::Cell::Grass:
      return look == "snow" ? 0xe4ecf2 : look == "dead" ? 0x8a8a4e : 0x4a8c3a;
    case Terrain::Cell::Dirt:
      return 0x8c6c44;
    case Terrain::Cell::Water:
      return 0x2a64a8;
    case Terrain::Cell::Rock:
      return 0x6e6e6e;
    case Terrain::Cell::Wall:
      return 0x4a4a4a;
  }
  return 0;
}

}  // namespace

void Minimap::Write(const std::filesystem::path& file, const Terrain& terrain,
                    const std::string& look, const std::vector<Placement>& placements) {
  const int w = terrain.width(), h = terrain.height();
  // Aims at 200 pixels for the longer side, but with at least 2 a cell: 64 cells get 3 each and
  // make 192, 128 cells get 2 and make 256.
  const int scale = std::max(2, 200 / std::max(w, h));
  std::vector<uint32_t> cells(static_cast<size_t>(w) * h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      cells[static_cast<size_t>(row) * w + col] = colourOf(terrain.at(col, row), look);
  for (const Placement& p : placements) {
    if (p.tile == "units3/tiberium") cells[static_cast<size_t>(p.row) * w + p.col] = 0x1f5a1f;
    if (p.tile != "units3/gminer" && p.tile != "units3/oil") continue;
    const Kind& kind = Kinds::Of(p.tile.substr(7));
    // The marker lies in the row below the object, so p.row itself is left out: height 3 at row 10
    // covers rows 7 to 9. Nothing clips here, so the object must lie inside the map.
    for (int r = p.row - kind.height; r < p.row; ++r)
      for (int c = p.col; c < p.col + kind.width; ++c)
        cells[static_cast<size_t>(r) * w + c] = p.tile == "units3/oil" ? 0x202020 : 0xe0c020;
  }
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(w) * h * scale * scale * 3);
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x) {
      const uint32_t colour = cells[static_cast<size_t>(y / scale) * w + x / scale];
      rgb.insert(rgb.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                             static_cast<uint8_t>(colour)});
    }
  Png::WriteRgb(file, w * scale, h * scale, rgb);
}

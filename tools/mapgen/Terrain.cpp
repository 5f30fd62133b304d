/*
 * Draws the ground in layers over plain grass: dirt patches, then the grid if there is one, then
 * the features in their listed order, and last the mirroring. A later layer overwrites the ground
 * of an earlier one. One random generator runs through all the layers, so adding, dropping or
 * reordering a draw changes everything drawn after it for the same seed.
 */
#include "Terrain.h"

#include <cmath>
#include <stdexcept>

#include "Random.h"

namespace {

using Cell = Terrain::Cell;

// Cells near a base anchor stay open ground, so every camp finds room.
constexpr int kCampRadius = 11;

struct Painter {
  Terrain& terrain;
  const Description& description;
  Random random;

  // Tests a square around each anchor, not a disc. The mirrored anchors count too, because
  // mirroring copies the first half over the second: on a map 64 wide, a lake at column 10 would
  // land on a base at column 53.
  bool nearCamp(int col, int row) const {
    const bool acrossColumns = description.mirror == "x" || description.mirror == "xy";
    const bool acrossRows = description.mirror == "y" || description.mirror == "xy";
    std::vector<std::pair<int, int>> anchors;
    for (const Description::Base& base : description.bases)
      anchors.emplace_back(base.col, base.row);
    for (const Description::Item& item : description.items)
      if (item.what == "start") anchors.emplace_back(item.col + 3, item.row + 3);
    for (const auto& [col0, row0] : anchors)
      for (int mx = 0; mx <= (acrossColumns ? 1 : 0); ++mx)
        for (int my = 0; my <= (acrossRows ? 1 : 0); ++my) {
          const int bc = mx ? terrain.width() - 1 - col0 : col0;
          const int br = my ? terrain.height() - 1 - row0 : row0;
          if (std::abs(col - bc) <= kCampRadius && std::abs(row - br) <= kCampRadius) return true;
        }
    return false;
  }

  // Shapes may run over the map's edge or into a camp; those cells are dropped here. Grid letters
  // and dirt patches don't pass through this check.
  void paint(int col, int row, Cell cell) {
    if (!terrain.inside(col, row) || nearCamp(col, row)) return;
    terrain.set(col, row, cell);
  }

  // A lump of three overlapping discs around a random centre.
  template <typename Paint>
  void blob(int radius, Paint paintCell) {
    const int cx = random.between(3, terrain.width() - 4);
    const int cy = random.between(3, terrain.height() - 4);
    for (int k = 0; k < 3; ++k) {
      const int ox = cx + random.between(-radius / 2, radius / 2);
      const int oy = cy + random.between(-radius / 2, radius / 2);
      // Each disc has 60 to 100 percent of the radius, rounded down but at least 1: radius 5 with
      // a draw of 7 gives 3.
      const int r = std::max(1, radius * random.between(6, 10) / 10);
      for (int y = oy - r; y <= oy + r; ++y)
        for (int x = ox - r; x <= ox + r; ++x)
          if ((x - ox) * (x - ox) + (y - oy) * (y - oy) <= r * r) paintCell(x, y);
    }
  }

  void river(const Description::Feature& f) {
    const bool vertical = f.direction == "v";
    const int length = vertical ? terrain.height() : terrain.width();
    const int position = f.numbers[0], width = f.numbers[1], fords = f.numbers[2];
    // From 0 to 6.27, about one full turn, so the bends can start anywhere in the wave.
    const double phase = random.below(628) / 100.0;
    for (int i = 0; i < length; ++i) {
      const int centre = position + static_cast<int>(std::lround(2.5 * std::sin(i / 7.0 + phase)));
      // Three cells of ford open each of the fords + 1 equal stretches, and the two outermost
      // cells at either end stay water. One ford over a length of 60 gives dirt at 30 to 32, and
      // at 2 from the first stretch.
      const bool ford =
          fords > 0 && (i * (fords + 1)) % length < 3 * (fords + 1) && i > 1 && i < length - 2;
      // The width is kept exactly, even or odd: around centre 20, width 3 covers 19 to 21 and
      // width 4 covers 18 to 21.
      for (int j = centre - width / 2; j < centre - width / 2 + width; ++j) {
        const Cell cell = ford ? Cell::Dirt : Cell::Water;
        if (vertical)
          paint(j, i, cell);
        else
          paint(i, j, cell);
      }
    }
  }

  void sea(const Description::Feature& f) {
    const int depth = f.numbers[0];
    const double phase = random.below(628) / 100.0;
    const bool alongRows = f.direction == "n" || f.direction == "s";
    const int length = alongRows ? terrain.width() : terrain.height();
    for (int i = 0; i < length; ++i) {
      // The shoreline wavers by up to 2 cells around the depth; where d isn't above 0, no water is
      // painted.
      const int d = depth + static_cast<int>(std::lround(1.5 * std::sin(i / 5.0 + phase)));
      for (int j = 0; j < d; ++j) {
        if (f.direction == "n") paint(i, j, Cell::Water);
        if (f.direction == "s") paint(i, terrain.height() - 1 - j, Cell::Water);
        if (f.direction == "w") paint(j, i, Cell::Water);
        if (f.direction == "e") paint(terrain.width() - 1 - j, i, Cell::Water);
      }
    }
  }

  void feature(const Description::Feature& f) {
    if (f.what == "river") return river(f);
    if (f.what == "sea") return sea(f);
    for (int n = 0; n < f.numbers[0]; ++n) {
      if (f.what == "lakes") blob(f.numbers[1], [&](int x, int y) { paint(x, y, Cell::Water); });
      if (f.what == "rocks") blob(f.numbers[1], [&](int x, int y) { paint(x, y, Cell::Rock); });
      if (f.what == "woods")
        blob(f.numbers[1], [&](int x, int y) {
          // The draw comes first, so the number of draws doesn't depend on the ground. The land
          // test must come before the ring test and setTree, as it also rejects cells off the map,
          // which setTree doesn't check. A cell under several discs gets several chances.
          if (random.below(10) < 6 && terrain.land(x, y) && !nearCamp(x, y) &&
              !terrain.onRing(x, y))
            terrain.setTree(x, y, true);
        });
    }
  }

  void dirtPatches() {
    // One patch for every 300 cells, rounded down: 64 by 64 gives 13.
    const int patches = terrain.width() * terrain.height() / 300;
    for (int n = 0; n < patches; ++n)
      blob(2, [&](int x, int y) {
        if (terrain.inside(x, y) && terrain.at(x, y) == Cell::Grass) terrain.set(x, y, Cell::Dirt);
      });
  }

  // Needs a letter for every cell of the map. A '.' leaves what is there, so dirt from the patches
  // shows through.
  void grid() {
    for (int row = 0; row < terrain.height(); ++row)
      for (int col = 0; col < terrain.width(); ++col) {
        const char c = description.grid[row][col];
        switch (c) {
          case '.':
            break;
          case ',':
            terrain.set(col, row, Cell::Dirt);
            break;
          case '~':
            terrain.set(col, row, Cell::Water);
            break;
          case '#':
            terrain.set(col, row, Cell::Rock);
            break;
          case 'X':
            terrain.set(col, row, Cell::Wall);
            break;
          case 'T':
            // On the outer ring the letter leaves the cell without a tree.
            terrain.setTree(col, row, !terrain.onRing(col, row));
            break;
          default:
            throw std::runtime_error(std::string("unknown grid letter '") + c + "'");
        }
      }
  }
};

void mirror(Terrain& terrain, bool acrossColumns) {
  const int w = terrain.width(), h = terrain.height();
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // The middle line of an odd size stays as it is: with w = 7, column 4 copies 2 and column 3
      // is kept. Sources lie in the half that isn't written, so copying in place works.
      const bool copy = acrossColumns ? col >= (w + 1) / 2 : row >= (h + 1) / 2;
      if (!copy) continue;
      const int sc = acrossColumns ? w - 1 - col : col;
      const int sr = acrossColumns ? row : h - 1 - row;
      terrain.set(col, row, terrain.at(sc, sr));
      terrain.setTree(col, row, terrain.tree(sc, sr));
    }
}

}  // namespace

Terrain::Terrain(int width, int height)
    : width_(width),
      height_(height),
      cells_(static_cast<size_t>(width) * height, Cell::Grass),
      trees_(static_cast<size_t>(width) * height, false) {}

Terrain Terrain::Generate(const Description& description) {
  Terrain terrain(description.width, description.height);
  Painter painter{terrain, description, Random(description.seed)};
  painter.dirtPatches();
  if (!description.grid.empty()) painter.grid();
  for (const Description::Feature& f : description.features) painter.feature(f);
  if (description.mirror == "x" || description.mirror == "xy") mirror(terrain, true);
  // With "xy" this copies a top half that is already mirrored across columns, so all four quarters
  // follow the top left one.
  if (description.mirror == "y" || description.mirror == "xy") mirror(terrain, false);
  return terrain;
}

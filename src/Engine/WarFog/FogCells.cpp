/*
 * Turns map pixels into grid cells, opens patterns of cells and works out which fog picture each
 * cell needs. Changes to single cells go through set, which checks the bounds and reports whether
 * the value really changed, and reveal gathers those answers for its caller. Pictures are not
 * stored: pictureOf derives them from the cell and its eight neighbours, so a change to one cell
 * can alter the pictures around it.
 */
#include "Engine/WarFog/FogCells.h"

#include <algorithm>
#include <array>

#include "Engine/Numbers.h"

namespace {

// Past this many pixels a rest of the map is worth a cell of its own.
constexpr int32_t kRestForCell = 90;

// A neighbour's offset and the bits of the corners it touches.
struct Neighbour {
  int32_t dx;
  int32_t dy;
  int32_t corners;
};

// Side neighbours touch two corners and diagonal ones touch one: the cell above gives 1 + 2 = 3,
// the left one 2 + 8 = 10.
constexpr std::array<Neighbour, 8> kNeighbours = {{{-1, -1, 2},
                                                   {0, -1, 3},
                                                   {1, -1, 1},
                                                   {-1, 0, 10},
                                                   {1, 0, 5},
                                                   {-1, 1, 8},
                                                   {0, 1, 12},
                                                   {1, 1, 4}}};

// The edge picture of each corner mask; -1 is none.
constexpr std::array<int32_t, 16> kMaskPicture = {-1, 11, 10, 2, 13, 6, 14, 3,
                                                  12, 15, 4,  1, 8,  9, 7,  0};

}  // namespace

// Four columns by three rows, reaching two columns to the left but one to the right.
const FogCells::Pattern& FogCells::UnitPattern() {
  static const Pattern pattern{{{0, -1},
                                {0, 0},
                                {0, 1},
                                {1, -1},
                                {1, 0},
                                {1, 1},
                                {-1, 0},
                                {-1, 1},
                                {-1, -1},
                                {-2, -1},
                                {-2, 0},
                                {-2, 1}},
                               0};
  return pattern;
}

// Reaches two rows down at two columns off, but not one column off.
const FogCells::Pattern& FogCells::BuildingPattern() {
  static const Pattern pattern{{{0, -2},
                                {0, -1},
                                {0, 0},
                                {0, 1},
                                {0, 2},
                                {1, -1},
                                {1, 0},
                                {1, 1},
                                {2, -1},
                                {2, 0},
                                {2, 1},
                                {2, 2},
                                {-1, -1},
                                {-1, 0},
                                {-1, 1},
                                {-2, -1},
                                {-2, 0},
                                {-2, 1},
                                {-2, 2}},
                               1};
  return pattern;
}

// Leaves out the unit's own cell, so the caller must open that one itself.
const FogCells::Pattern& FogCells::FirstRevealPattern() {
  static const Pattern pattern{
      {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {-1, 0}, {-1, 1}, {-2, 0}, {-2, 1}, {-3, 0}}, 1};
  return pattern;
}

// An empty map gives a grid without cells, where each lookup counts as outside.
FogCells::FogCells(int32_t width, int32_t height)
    : columns_(CellsAlong(width)),
      rows_(CellsAlong(height)),
      cells_(static_cast<std::size_t>(columns_) * rows_, Fogged) {}

// 1000 pixels make 7 cells and a rest of 104, so 8 cells; 980 leave a rest of 84 and stay at 7,
// with a strip at the end that no cell covers.
int32_t FogCells::CellsAlong(int32_t pixels) {
  if (pixels <= 0) return 0;
  return pixels / CellSize + (pixels % CellSize > kRestForCell ? 1 : 0);
}

int32_t FogCells::CellOf(double pixels) {
  return saturatingInt(pixels / CellSize);
}

std::optional<std::size_t> FogCells::indexAt(double x, double y) const {
  const int32_t column = CellOf(x), row = CellOf(y);
  if (!contains(column, row)) return std::nullopt;
  return indexOf(column, row);
}

bool FogCells::fogged(int32_t column, int32_t row) const {
  return !contains(column, row) || cells_[indexOf(column, row)] == Fogged;
}

// Setting the value a cell already has returns false, which lets a caller skip a redraw.
bool FogCells::set(int32_t column, int32_t row, int32_t value) {
  if (!contains(column, row)) return false;
  int32_t& cell = cells_[indexOf(column, row)];
  if (cell == value) return false;
  cell = value;
  return true;
}

void FogCells::setAll(int32_t value) {
  std::fill(cells_.begin(), cells_.end(), value);
}

bool FogCells::reveal(int32_t column, int32_t row, const Pattern& pattern) {
  bool changed = false;
  for (const Offset& offset : pattern.offsets) {
    // In 64 bits: a unit far off the map must not wrap round onto it.
    const int64_t c = int64_t{column} + offset.dx, r = int64_t{row} + offset.dy;
    // With a margin of 1 and a unit in column 2, offset -2 would reach column 0 and is skipped,
    // while -1 still opens column 1. A unit standing in column 0 opens it through offset 0, which
    // the margin leaves alone.
    if (offset.dx < 0 && c < pattern.leftMargin) continue;
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) continue;
    changed |= set(static_cast<int32_t>(c), static_cast<int32_t>(r), Revealed);
  }
  return changed;
}

// Neighbours off the grid count as fogged, so the map's edge gets a fog border. Cell (0, 0) with
// all its real neighbours open collects 2, 3, 1, 10 and 8, which makes mask 11 and picture 1.
int32_t FogCells::cornerMask(int32_t column, int32_t row) const {
  int32_t mask = 0;
  for (const Neighbour& n : kNeighbours)
    if (fogged(column + n.dx, row + n.dy)) mask |= n.corners;
  return mask;
}

std::optional<int32_t> FogCells::pictureOf(int32_t column, int32_t row) const {
  if (fogged(column, row)) return 0;
  // Fog above alone gives mask 3 and picture 2. Fog above and below gives 3 | 12 = 15, and the
  // open cell is then drawn as full fog.
  const int32_t picture = kMaskPicture[static_cast<std::size_t>(cornerMask(column, row))];
  // Only mask 0, an open cell with no fog around it, has no picture.
  if (picture < 0) return std::nullopt;
  return picture;
}

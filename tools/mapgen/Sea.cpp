/*
 * Numbers the connected bodies of water once, in the constructor, and answers later questions from
 * those numbers. Inner water is first marked -1, then a row by row scan floods each cell still
 * marked with the next number. The terrain isn't kept, so after the ground changes a new Sea is
 * needed.
 */
#include "Sea.h"

#include <algorithm>
#include <limits>

Sea::Sea(const Terrain& terrain)
    : width_(terrain.width()),
      height_(terrain.height()),
      bodies_(static_cast<size_t>(width_) * height_, 0) {
  for (int row = 1; row < height_ - 1; ++row)
    for (int col = 1; col < width_ - 1; ++col)
      if (terrain.water(col, row)) bodies_[index(col, row)] = -1;
  for (int row = 0; row < height_; ++row)
    for (int col = 0; col < width_; ++col)
      if (bodies_[index(col, row)] < 0) {
        sizes_.push_back(0);
        fill(col, row, static_cast<int>(sizes_.size()));
      }
}

// The caller must have added the body's entry to sizes_. A cell gets its number when it is pushed,
// not when it is popped, so it enters the list and the count once.
void Sea::fill(int col, int row, int body) {
  std::vector<Cell> open{{col, row}};
  bodies_[index(col, row)] = body;
  while (!open.empty()) {
    const auto [c, r] = open.back();
    open.pop_back();
    ++sizes_[body - 1];
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        if (!inside(c + dc, r + dr) || bodies_[index(c + dc, r + dr)] >= 0) continue;
        bodies_[index(c + dc, r + dr)] = body;
        open.emplace_back(c + dc, r + dr);
      }
  }
}

// Of bodies equal in size the lowest number wins, as max_element returns the first.
int Sea::largest() const {
  const auto most = std::max_element(sizes_.begin(), sizes_.end());
  return most == sizes_.end() ? 0 : static_cast<int>(most - sizes_.begin()) + 1;
}

std::optional<Sea::Cell> Sea::nearestWater(int col, int row) const {
  if (body(col, row) > 0) return Cell{col, row};
  for (int ring = 1;; ++ring) {
    std::vector<Cell> cells;
    for (int c = col - ring; c <= col + ring; ++c) cells.emplace_back(c, row - ring);
    for (int r = row - ring; r <= row + ring; ++r) cells.emplace_back(col + ring, r);
    for (int c = col - ring; c <= col + ring; ++c) cells.emplace_back(c, row + ring);
    for (int r = row - ring; r <= row + ring; ++r) cells.emplace_back(col - ring, r);
    if (std::none_of(cells.begin(), cells.end(),
                     [&](const Cell& cell) { return inside(cell.first, cell.second); }))
      return std::nullopt;
    std::optional<Cell> best;
    int bestDistance = std::numeric_limits<int>::max();
    // A nearer ring wins even over a shorter distance: a cell 4 across and 4 down (32) is taken
    // before one 5 straight across (25). Corners come up twice, which the strict comparison
    // ignores.
    for (const auto& [c, r] : cells) {
      const int distance = (c - col) * (c - col) + (r - row) * (r - row);
      if (body(c, r) > 0 && distance < bestDistance) {
        best = Cell{c, r};
        bestDistance = distance;
      }
    }
    if (best) return best;
  }
}

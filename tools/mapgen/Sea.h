#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Terrain.h"

// The bodies of open water as the game's water grid holds them: the water cells off the outer
// ring, joined by the path search's eight steps (a diagonal step passes between two cells of
// land). A ship sails only within the body it starts in.
class Sea {
 public:
  using Cell = std::pair<int, int>;

  explicit Sea(const Terrain& terrain);

  // The body of a cell, numbered from 1; 0 for land and for the ring.
  int body(int col, int row) const { return inside(col, row) ? bodies_[index(col, row)] : 0; }
  int body(Cell cell) const { return body(cell.first, cell.second); }
  int size(int body) const { return body > 0 ? sizes_[body - 1] : 0; }
  // The body of the most cells; 0 without water.
  int largest() const;
  // The water cell the game's nearest-free-cell search finds for a cell: the cell itself, or
  // the nearest in growing square rings (the first in ring order of equal distances); none
  // when the rings leave the map.
  std::optional<Cell> nearestWater(int col, int row) const;

 private:
  bool inside(int col, int row) const {
    return col >= 0 && row >= 0 && col < width_ && row < height_;
  }
  size_t index(int col, int row) const { return static_cast<size_t>(row) * width_ + col; }
  void fill(int col, int row, int body);

  int width_;
  int height_;
  std::vector<int> bodies_;
  std::vector<int> sizes_;
};

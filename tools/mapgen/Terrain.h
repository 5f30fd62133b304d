#pragma once

#include <cstdint>
#include <vector>

#include "Description.h"

// The ground of a map cell by cell, and the trees standing on it.
class Terrain {
 public:
  enum class Cell : uint8_t { Grass, Dirt, Water, Rock, Wall };

  Terrain(int width, int height);

  // The ground drawn from the description's grid or features and seed, mirrored as it asks.
  static Terrain Generate(const Description& description);

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int col, int row) const {
    return col >= 0 && row >= 0 && col < width_ && row < height_;
  }
  bool onRing(int col, int row) const {
    return col == 0 || row == 0 || col == width_ - 1 || row == height_ - 1;
  }
  Cell at(int col, int row) const { return cells_[index(col, row)]; }
  void set(int col, int row, Cell cell) { cells_[index(col, row)] = cell; }
  bool land(int col, int row) const {
    return inside(col, row) && (at(col, row) == Cell::Grass || at(col, row) == Cell::Dirt);
  }
  bool water(int col, int row) const { return inside(col, row) && at(col, row) == Cell::Water; }
  bool tree(int col, int row) const { return trees_[index(col, row)]; }
  void setTree(int col, int row, bool tree) { trees_[index(col, row)] = tree; }

 private:
  size_t index(int col, int row) const { return static_cast<size_t>(row) * width_ + col; }

  int width_;
  int height_;
  std::vector<Cell> cells_;
  std::vector<bool> trees_;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The fog's grid: square cells of 128 map pixels, each fogged or revealed, row by row. A cell
// outside the grid never changes and always counts as fogged, also across a row's ends.
class FogCells {
 public:
  static constexpr int32_t CellSize = 128;
  static constexpr int32_t Fogged = -1;
  static constexpr int32_t Revealed = 0;

  struct Offset {
    int32_t dx;
    int32_t dy;
  };
  // Cells around a revealing unit's cell. Cells to the left are set only from column
  // `leftMargin` on, which keeps the wider patterns one column off the left edge.
  struct Pattern {
    std::vector<Offset> offsets;
    int32_t leftMargin;
  };
  static const Pattern& UnitPattern();
  static const Pattern& BuildingPattern();
  static const Pattern& FirstRevealPattern();

  // The grid over a map of the size in pixels: a rest above 90 pixels gets a cell of its own.
  FogCells(int32_t width, int32_t height);

  static int32_t CellsAlong(int32_t pixels);

  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }
  std::size_t size() const { return cells_.size(); }
  const std::vector<int32_t>& cells() const { return cells_; }

  // The column (or row) of a map coordinate, cut toward zero; it may lie off the grid.
  static int32_t CellOf(double pixels);
  bool contains(int32_t column, int32_t row) const {
    return column >= 0 && row >= 0 && column < columns_ && row < rows_;
  }
  // None for a point outside the grid, the right and bottom rests included.
  std::optional<std::size_t> indexAt(double x, double y) const;
  // Outside the grid counts as fogged.
  bool fogged(int32_t column, int32_t row) const;

  // Sets the cell; true when its value changed.
  bool set(int32_t column, int32_t row, int32_t value);
  void setAll(int32_t value);
  // Reveals the pattern around (column, row); true when any cell changed.
  bool reveal(int32_t column, int32_t row, const Pattern& pattern);

  // Bits of the fogged corners of a cell: 1 top-right, 2 top-left, 4 bottom-right, 8
  // bottom-left, each set by the neighbours that touch that corner.
  int32_t cornerMask(int32_t column, int32_t row) const;
  // The edge picture a cell is drawn with, or none: 0 is the full fog.
  std::optional<int32_t> pictureOf(int32_t column, int32_t row) const;

 private:
  std::size_t indexOf(int32_t column, int32_t row) const {
    return static_cast<std::size_t>(row) * columns_ + column;
  }

  int32_t columns_;
  int32_t rows_;
  std::vector<int32_t> cells_;
};

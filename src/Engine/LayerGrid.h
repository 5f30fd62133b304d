#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Engine/myPoint.h"

class myLayer;
class myUnit;

// The objects of one layer by the square their centre lies in, kept as they move, so that a
// search near a point reads a few squares instead of every child. Objects with a centre off the
// covered area sit in one extra list that every search reads. An object that left the layer
// without the layer's knowledge is skipped and dropped by the next search that meets it.
class LayerGrid {
 public:
  // Square edge in map pixels, and squares per side of the covered area.
  static constexpr double kSquare = 128;
  static constexpr int32_t kSide = 128;

  explicit LayerGrid(myLayer& layer) : layer_(layer) {}
  LayerGrid(const LayerGrid&) = delete;
  LayerGrid& operator=(const LayerGrid&) = delete;

  void add(myUnit& unit);
  void remove(myUnit& unit);
  // Moves the object to the square of its current centre.
  void moved(myUnit& unit);
  void clear();
  myLayer& layer() const { return layer_; }

  // Calls `visit(myUnit&)` for each listed object of the layer whose square meets the box and for
  // those off the area, in no particular order.
  template <class Visit>
  void forEachInBox(double x0, double y0, double x1, double y1, Visit&& visit) {
    if (buckets_.empty()) return;
    visitSquare(kOff, visit);
    // A pixel of margin, so that rounding at a square's edge cannot leave out an object.
    const Span columns = span(x0 - 1, x1 + 1), rows = span(y0 - 1, y1 + 1);
    for (int32_t row = rows.first; row <= rows.last; ++row)
      visitRow(row, columns.first, columns.last, visit);
  }

  // Calls `visit(myUnit&)` ring by ring of squares around the point's square, the objects off
  // the area first; after each ring asks `goOn(reach)`, where no object of a later ring has a
  // centre nearer than `reach` to the point, and stops on false or past the area.
  template <class Visit, class GoOn>
  void forEachOutward(const myPoint& point, Visit&& visit, GoOn&& goOn) {
    if (buckets_.empty()) return;
    visitSquare(kOff, visit);
    const bool inside = squareOf(point) != kOff;
    const int32_t column = clampIndex(point.x), row = clampIndex(point.y);
    for (int32_t ring = 0; ring < kSide; ++ring) {
      visitRing(column, row, ring, visit);
      if (!goOn(inside ? ring * kSquare : 0.0)) return;
    }
  }

 private:
  static constexpr int32_t kOff = kSide * kSide;
  // Squares per side of a block, whose count of entries lets a search pass empty land quickly.
  static constexpr int32_t kBlockSide = 8;
  static constexpr int32_t kBlocks = kSide / kBlockSide;
  struct Span {
    int32_t first, last;
  };

  static int32_t squareOf(const myPoint& point);
  static int32_t clampIndex(double coordinate);
  // The squares a coordinate range meets; the whole side for a range that is not a number.
  static Span span(double from, double to);
  // Whether the entry is the object's own and the object still in the layer; drops it if not.
  bool current(int32_t square, std::size_t entry);
  static int32_t blockOf(int32_t square) {
    return (square / kSide / kBlockSide) * kBlocks + square % kSide / kBlockSide;
  }
  void erase(int32_t square, std::size_t entry);

  template <class Visit>
  void visitSquare(int32_t square, Visit& visit) {
    std::vector<myUnit*>& list = buckets_[static_cast<std::size_t>(square)];
    for (std::size_t i = 0; i < list.size();) {
      if (!current(square, i)) continue;
      visit(*list[i]);
      ++i;
    }
  }

  // A row or column of squares, passing a whole empty block at a time.
  template <class Visit>
  void visitRow(int32_t row, int32_t from, int32_t to, Visit& visit) {
    const std::size_t blockRow = static_cast<std::size_t>(row / kBlockSide * kBlocks);
    for (int32_t c = from; c <= to;) {
      if (blocks_[blockRow + static_cast<std::size_t>(c / kBlockSide)] == 0) {
        c = (c / kBlockSide + 1) * kBlockSide;
        continue;
      }
      visitSquare(row * kSide + c, visit);
      ++c;
    }
  }
  template <class Visit>
  void visitColumn(int32_t column, int32_t from, int32_t to, Visit& visit) {
    const auto blockColumn = static_cast<std::size_t>(column / kBlockSide);
    for (int32_t r = from; r <= to;) {
      if (blocks_[static_cast<std::size_t>(r / kBlockSide * kBlocks) + blockColumn] == 0) {
        r = (r / kBlockSide + 1) * kBlockSide;
        continue;
      }
      visitSquare(r * kSide + column, visit);
      ++r;
    }
  }

  template <class Visit>
  void visitRing(int32_t column, int32_t row, int32_t ring, Visit& visit) {
    const int32_t top = row - ring, bottom = row + ring;
    const int32_t left = std::max(column - ring, 0), right = std::min(column + ring, kSide - 1);
    if (top >= 0) visitRow(top, left, right, visit);
    if (ring == 0) return;
    if (bottom < kSide) visitRow(bottom, left, right, visit);
    const int32_t from = std::max(top + 1, 0), to = std::min(bottom - 1, kSide - 1);
    if (column - ring >= 0) visitColumn(column - ring, from, to, visit);
    if (column + ring < kSide) visitColumn(column + ring, from, to, visit);
  }

  myLayer& layer_;
  std::vector<std::vector<myUnit*>> buckets_;
  std::vector<int32_t> blocks_;
};

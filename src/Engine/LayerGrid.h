#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/myPoint.h"

class myLayer;
class myUnit;

// A visitor that names the sides it wants: the index passes over the objects of the others
// without reading them, and over whole blocks of squares that hold none it wants.
template <class Visit>
concept ChoosesSides = requires(const Visit& visit, int32_t side) {
  { visit.wantsSide(side) } -> std::convertible_to<bool>;
};

// The objects of one layer by the square their centre lies in, kept as they move and change
// sides, so that a search near a point reads a few squares instead of every child. Objects with a
// centre off the covered area sit in one extra list that every search reads. An object that left
// the layer without the layer's knowledge is skipped and dropped by the next search that meets it.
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
  // Moves the object to the square of its current centre and files it under its current side.
  void moved(myUnit& unit);
  void clear();
  myLayer& layer() const { return layer_; }

  // Calls `visit(myUnit&)` for each listed object of the layer whose square meets the box and for
  // those off the area, in no particular order.
  template <class Visit>
  void forEachInBox(double x0, double y0, double x1, double y1, Visit&& visit) {
    if (buckets_.empty()) return;
    EverySide sides{blocks_};
    visitSquare(kOff, visit, sides);
    // A pixel of margin, so that rounding at a square's edge cannot leave out an object.
    const Span columns = span(x0 - 1, x1 + 1), rows = span(y0 - 1, y1 + 1);
    for (int32_t row = rows.first; row <= rows.last; ++row)
      visitRow(row, columns.first, columns.last, visit, sides);
  }

  // Calls `visit(myUnit&)` ring by ring of squares around the point's square, the objects off
  // the area first; after each ring asks `goOn(reach)`, where no object of a later ring has a
  // centre nearer than `reach` to the point, and stops on false, past the area, or when a visitor
  // that chooses sides has met every object of them.
  template <class Visit, class GoOn>
  void forEachOutward(const myPoint& point, Visit&& visit, GoOn&& goOn) {
    if (buckets_.empty()) return;
    if constexpr (ChoosesSides<std::remove_cvref_t<Visit>>) {
      if (std::optional<SomeSides> sides = chosenBy(visit)) {
        walkOutward(point, visit, goOn, *sides);
        return;
      }
    }
    EverySide sides{blocks_};
    walkOutward(point, visit, goOn, sides);
  }

  // A visitor that wants the objects of the sides `wants(side)` names, and is asked about them.
  template <class Visit, class Wants>
  struct SideChoice {
    Visit& visit;
    Wants wants;
    void operator()(myUnit& unit) { visit(unit); }
    bool wantsSide(int32_t side) const { return wants(side); }
  };
  template <class Visit, class Wants>
  static SideChoice<Visit, Wants> choosingSides(Visit& visit, Wants wants) {
    return {visit, std::move(wants)};
  }

 private:
  static constexpr int32_t kOff = kSide * kSide;
  // Squares per side of a block, whose count of entries lets a search pass empty land quickly.
  static constexpr int32_t kBlockSide = 8;
  static constexpr int32_t kBlocks = kSide / kBlockSide;
  // The most sides a search passes over unread; a search that wants more reads every side.
  static constexpr std::size_t kChosenSides = 8;
  struct Span {
    int32_t first, last;
  };
  // An object and the side it was filed under.
  struct Entry {
    myUnit* unit;
    int32_t side;
  };
  // The entries of one side on the covered area, in all and by block.
  struct SideCount {
    int32_t side;
    int64_t inArea = 0;
    std::vector<int32_t> blocks;
  };

  // Every entry is read.
  struct EverySide {
    const std::vector<int32_t>& blocks;
    bool inBlock(std::size_t block) const { return blocks[block] != 0; }
    static bool wants(int32_t) { return true; }
    void met() {}
    static bool allMet() { return false; }
  };
  // Only the entries of the chosen sides are read; `left` counts those on the area not yet met.
  struct SomeSides {
    std::array<const SideCount*, kChosenSides> counts{};
    std::size_t size = 0;
    int64_t left = 0;
    bool inBlock(std::size_t block) const {
      for (std::size_t i = 0; i < size; ++i)
        if (counts[i]->blocks[block] != 0) return true;
      return false;
    }
    bool wants(int32_t side) const {
      for (std::size_t i = 0; i < size; ++i)
        if (counts[i]->side == side) return true;
      return false;
    }
    void met() { --left; }
    bool allMet() const { return left <= 0; }
  };

  static int32_t squareOf(const myPoint& point);
  static double edgeDistance(const myPoint& point, int32_t column, int32_t row) {
    const double left = point.x - column * kSquare, top = point.y - row * kSquare;
    return std::min({left, kSquare - left, top, kSquare - top});
  }
  static int32_t clampIndex(double coordinate);
  // The squares a coordinate range meets; the whole side for a range that is not a number.
  static Span span(double from, double to);
  // Whether the entry is the object's own and the object still in the layer; drops it if not.
  bool current(int32_t square, std::size_t entry);
  static int32_t blockOf(int32_t square) {
    return (square / kSide / kBlockSide) * kBlocks + square % kSide / kBlockSide;
  }
  void erase(int32_t square, std::size_t entry);
  SideCount& countOf(int32_t side);
  // The sides the visitor wants among those filed; none when it wants too many to pass over.
  template <class Visit>
  std::optional<SomeSides> chosenBy(const Visit& visit) const {
    SomeSides chosen;
    for (const SideCount& count : sides_) {
      if (!visit.wantsSide(count.side)) continue;
      if (chosen.size == kChosenSides) return std::nullopt;
      chosen.counts[chosen.size++] = &count;
      chosen.left += count.inArea;
    }
    return chosen;
  }

  template <class Visit, class GoOn, class Sides>
  void walkOutward(const myPoint& point, Visit& visit, GoOn& goOn, Sides& sides) {
    visitSquare(kOff, visit, sides);
    const int32_t column = clampIndex(point.x), row = clampIndex(point.y);
    // A later ring lies beyond the rings done and the point's way to the edge of its own square.
    const double edge = squareOf(point) == kOff ? -1 : edgeDistance(point, column, row);
    for (int32_t ring = 0; ring < kSide && !sides.allMet(); ++ring) {
      visitRing(column, row, ring, visit, sides);
      if (!goOn(edge < 0 ? 0.0 : ring * kSquare + edge)) return;
    }
  }

  template <class Visit, class Sides>
  void visitSquare(int32_t square, Visit& visit, Sides& sides) {
    std::vector<Entry>& list = buckets_[static_cast<std::size_t>(square)];
    for (std::size_t i = 0; i < list.size();) {
      if (!sides.wants(list[i].side)) {
        ++i;
        continue;
      }
      if (square != kOff) sides.met();
      if (!current(square, i)) continue;
      visit(*list[i].unit);
      ++i;
    }
  }

  // A row or column of squares, passing a whole block at a time that holds nothing wanted.
  template <class Visit, class Sides>
  void visitRow(int32_t row, int32_t from, int32_t to, Visit& visit, Sides& sides) {
    const std::size_t blockRow = static_cast<std::size_t>(row / kBlockSide * kBlocks);
    for (int32_t c = from; c <= to;) {
      if (!sides.inBlock(blockRow + static_cast<std::size_t>(c / kBlockSide))) {
        c = (c / kBlockSide + 1) * kBlockSide;
        continue;
      }
      visitSquare(row * kSide + c, visit, sides);
      ++c;
    }
  }
  template <class Visit, class Sides>
  void visitColumn(int32_t column, int32_t from, int32_t to, Visit& visit, Sides& sides) {
    const auto blockColumn = static_cast<std::size_t>(column / kBlockSide);
    for (int32_t r = from; r <= to;) {
      if (!sides.inBlock(static_cast<std::size_t>(r / kBlockSide * kBlocks) + blockColumn)) {
        r = (r / kBlockSide + 1) * kBlockSide;
        continue;
      }
      visitSquare(r * kSide + column, visit, sides);
      ++r;
    }
  }

  template <class Visit, class Sides>
  void visitRing(int32_t column, int32_t row, int32_t ring, Visit& visit, Sides& sides) {
    const int32_t top = row - ring, bottom = row + ring;
    const int32_t left = std::max(column - ring, 0), right = std::min(column + ring, kSide - 1);
    if (top >= 0) visitRow(top, left, right, visit, sides);
    if (ring == 0) return;
    if (bottom < kSide) visitRow(bottom, left, right, visit, sides);
    const int32_t from = std::max(top + 1, 0), to = std::min(bottom - 1, kSide - 1);
    if (column - ring >= 0) visitColumn(column - ring, from, to, visit, sides);
    if (column + ring < kSide) visitColumn(column + ring, from, to, visit, sides);
  }

  myLayer& layer_;
  std::vector<std::vector<Entry>> buckets_;
  std::vector<int32_t> blocks_;
  std::vector<SideCount> sides_;
};

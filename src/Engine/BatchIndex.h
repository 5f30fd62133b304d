#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

// Which of many rectangles, numbered in the order they were added, touch an area. A batch of a
// whole map's pictures asks it for those in view: a grid of square buckets lists the rectangles
// that reach into each, so a view looks at the few buckets under it instead of at every picture.
// The grid is made again at the first question after a change.
class BatchIndex {
 public:
  void add(const platform::Rectangle& area);
  void clear();
  std::size_t size() const { return areas_.size(); }

  // The numbers of the rectangles that touch `area` (sharing only an edge counts), ascending, as
  // they were added; valid until the next call.
  const std::vector<std::uint32_t>& touching(const platform::Rectangle& area) const;

  // Fewer rectangles than this are simply tested one by one.
  static constexpr std::size_t kGridFrom = 256;
  static constexpr double kBucket = 256;

 private:
  void build() const;
  // The bucket range an area reaches into, clamped to the grid; false when it misses the grid.
  bool span(const platform::Rectangle& area, int& left, int& top, int& right, int& bottom) const;

  std::vector<platform::Rectangle> areas_;
  platform::Rectangle bounds_;
  mutable bool built_ = false;
  mutable int columns_ = 0, rows_ = 0;
  mutable std::vector<std::vector<std::uint32_t>> buckets_;
  mutable std::vector<std::uint32_t> found_;
};

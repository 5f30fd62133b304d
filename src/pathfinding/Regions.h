#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class AStarMapVO;

// The connected regions of a grid's free cells under the search's eight steps, so a search
// that cannot reach its end is answered without flooding the map. Wall changes that cannot
// join or split a region are applied in place; the others mark the labels for a full refill.
class Regions {
 public:
  explicit Regions(const AStarMapVO& grid);

  // The region of a free cell, by cell number; 0 for a wall.
  uint32_t of(std::size_t index);
  void wallChanged(int32_t column, int32_t row, bool wall);

 private:
  bool free(int32_t column, int32_t row) const;
  std::size_t indexOf(int32_t column, int32_t row) const {
    return static_cast<std::size_t>(column) * _rows + row;
  }
  // Whether the free cells around a cell stay joined without it.
  bool ringJoined(int32_t column, int32_t row) const;
  // The one region of the free cells around a cell: 0 when there are none, none (~0) when
  // they lie in different regions.
  uint32_t ringRegion(int32_t column, int32_t row) const;
  void refill();
  void fill(std::size_t seed, uint32_t region);

  int32_t _columns;
  int32_t _rows;
  std::vector<uint8_t> _walls;
  std::vector<uint32_t> _labels;
  uint32_t _nextRegion = 1;
  bool _stale = true;
  std::vector<std::size_t> _stack;
};

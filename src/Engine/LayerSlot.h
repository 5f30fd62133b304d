#pragma once

#include <cstdint>

class LayerGrid;

// Where a layer keeps one of its objects: the square of its place index and the position in
// that square's list, and the object's rank in the layer's child order.
struct LayerSlot {
  // The place index that lists the object, one of its layer's; null when none does.
  LayerGrid* grid = nullptr;
  int32_t square = -1;
  int32_t entry = -1;
  // Grows with the child index among the children of one layer; set by that layer.
  int64_t rank = 0;
};

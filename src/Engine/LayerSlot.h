#pragma once

#include <cstdint>

class LayerGrid;
class myLayer;

// Where a layer keeps one of its objects: the square of its place index and the position in
// that square's list, and the object's rank in the layer's child order.
struct LayerSlot {
  // The place index that lists the object, one of its layer's; null when none does.
  LayerGrid* grid = nullptr;
  int32_t square = -1;
  int32_t entry = -1;
  // Grows with the child index among the children of one layer; set by that layer.
  int64_t rank = 0;
  // The layer whose walk passes the object over as resting, and the walk's entry for it there
  // when the children have not moved since; null when no walk passes it over.
  myLayer* restingIn = nullptr;
  int32_t restingAt = -1;
};

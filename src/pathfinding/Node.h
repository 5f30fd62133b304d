#pragma once

#include <cstdint>

// A waypoint of a path, in map pixels.
class Node {
 public:
  int32_t x = 0;
  int32_t y = 0;

  Node() = default;
  Node(int32_t x, int32_t y) : x(x), y(y) {}

  bool operator==(const Node&) const = default;
};

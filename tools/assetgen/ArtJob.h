#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

// One picture, or one frame sequence, to draw. The frames of a sequence are named by the key and
// a three-digit frame number.
struct ArtJob {
  std::string key;
  // The atlas pages it goes to ("atlas0" .. "atlas3", "terrain").
  std::string group;
  bool sequence = false;
  // Frames per heading when the sequence is laid out by heading, for the contact sheet.
  int blockSize = 1;
  std::function<std::vector<Canvas>()> draw;
};

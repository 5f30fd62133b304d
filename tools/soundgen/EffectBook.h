#pragma once

#include <string>

#include "Random.h"
#include "Samples.h"

// The sound effects without words, each made from the building blocks by name.
class EffectBook {
 public:
  static bool Knows(const std::string& name);
  // Throws std::invalid_argument for a name it does not know.
  static Samples Make(const std::string& name, Random& random);
};

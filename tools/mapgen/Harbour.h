#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Sea.h"

// Where the ships of a shipyard get onto the water, worked out in pixels as the game does it for
// a shipyard whose tile lies in a given cell: the Human shipyard casts its rays for the
// direction of open water and lets its ships out that way, the Necromant one walks them out
// diagonally, and a ship then sets sail from the water cell nearest to where it stands.
class Harbour {
 public:
  static bool IsShipyard(std::string_view name);

  // The water cells the shipyard's ships use: where a new ship sets sail from and, for the kind
  // that looks for water, the ends of the rays it found its water on and the water by its rally
  // flag. `fault` says why there are none.
  struct Launch {
    std::vector<Sea::Cell> water;
    std::string fault;
  };
  static Launch Of(std::string_view name, int tileCol, int tileRow, const Sea& sea);
};

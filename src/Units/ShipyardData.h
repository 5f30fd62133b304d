#pragma once

#include "Units/BuildingData.h"

// One row of the shipyard table: the building row and how the shipyard lets its ships out.
struct ShipyardData {
  BuildingData building;
  // Looks for open water when finished and lets its ships out that way, hidden until they are
  // out; otherwise they walk out diagonally in sight.
  bool seeksWater = false;
  // The move of a ship per exit step before any water is found.
  double exitX = 3;
  double exitY = 3;
};

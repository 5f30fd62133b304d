#pragma once

#include <cstdint>

// One production request waiting at a busy production building.
struct ConveerItem {
  // The index the new unit takes when below 0 (from the server or the relayed command); 0 lets
  // the factory number it.
  int32_t id = 0;
  // The type code of the unit to make.
  int32_t message = 0;
  // The production message's third argument, or the building's side for a server answer.
  int32_t cmd = 0;
};

#pragma once

#include <cstdint>

// One command of a recorded network game, with the world tick from which it is due.
struct ReplayItem {
  int32_t ItemIndex = 0;
  int32_t IdCommand = 0;
  int32_t TypeOrder = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t atomIndex = 0;
  int32_t typeCode = 0;
  int32_t atomType = 0;
  int32_t ticks = 0;
};

#pragma once

#include <cstdint>

// The bottom command panel. For now only the highest technology stage it offers.
class DownPanel {
 public:
  static inline int32_t userTech = 3;
};

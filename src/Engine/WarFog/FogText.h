#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fog as a saved game holds it: one character per cell, "0" fogged and "1" revealed,
// deflated as a zlib stream and written in Base64.
class FogText {
 public:
  static std::string Write(const std::vector<int32_t>& cells);
  // The characters of a saved text, at most `cellCount` of them, so that a small text cannot
  // claim more memory than the fog has cells. None, with the reason, when it does not inflate.
  struct Read {
    std::optional<std::string> characters;
    std::string error;
  };
  static Read Inflate(std::string_view text, std::size_t cellCount);
};

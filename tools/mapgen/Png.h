#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Writes an 8-bit RGB picture as PNG, through a temporary file renamed over the old one.
class Png {
 public:
  static void WriteRgb(const std::filesystem::path& file, int width, int height,
                       const std::vector<uint8_t>& rgb);
};

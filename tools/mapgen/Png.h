#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Writes 8-bit pictures as PNG, through a temporary file renamed over the old one.
class Png {
 public:
  static void WriteRgb(const std::filesystem::path& file, int width, int height,
                       const std::vector<uint8_t>& rgb);
  // With transparency: four bytes a pixel, alpha last.
  static void WriteRgba(const std::filesystem::path& file, int width, int height,
                        const std::vector<uint8_t>& rgba);

 private:
  static void Write(const std::filesystem::path& file, int width, int height, int channels,
                    const std::vector<uint8_t>& pixels);
};

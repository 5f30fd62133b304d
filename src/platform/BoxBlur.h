#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Softens a picture of premultiplied 32-bit pixels: a box is run along each axis kPasses times,
// which spreads a point into a smooth hill. Each of the four bytes of a pixel is treated alike;
// pixels beyond the edges repeat the outermost ones.
class BoxBlur {
 public:
  static constexpr int kPasses = 2;

  // Radii in pixels; a fraction weighs the outermost pixel of the box by that fraction.
  // `pitch` counts pixels from one row to the next.
  void apply(std::uint32_t* pixels, int width, int height, int pitch, double radiusX,
             double radiusY);
  // Gives back the working buffers; the next `apply` makes them again.
  void release();

 private:
  // The picture's bytes go column by column while the box runs across and row by row while it
  // runs down, so that it always slides over whole lines at once.
  void loadColumns(const std::uint32_t* pixels, std::size_t w, std::size_t h, std::size_t pitch);
  void turnToRows(std::size_t w, std::size_t h);
  void storeRows(std::uint32_t* pixels, std::size_t w, std::size_t h, std::size_t pitch) const;
  // Runs the box kPasses times over `count` lines of `lanes` values each.
  void blurLines(int count, int lanes, double radius);

  // The bytes being blurred, the buffer each step writes into, and the sums of a box.
  std::vector<float> values_, scratch_, sums_;
};

}  // namespace platform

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
  // The picture's bytes row by row; the box runs along bands of rows, then down strips of
  // columns, so that besides the picture only one band or strip is held at a time.
  void loadRows(const std::uint32_t* pixels, std::size_t w, std::size_t h, std::size_t pitch);
  void storeRows(std::uint32_t* pixels, std::size_t w, std::size_t h, std::size_t pitch) const;
  void blurAcross(std::size_t w, std::size_t h, double radius);
  void blurDown(std::size_t w, std::size_t h, double radius);

  // The bytes being blurred; a band or strip and the one each pass writes into; a box's sums.
  std::vector<float> values_, line_, scratch_, sums_;
};

}  // namespace platform

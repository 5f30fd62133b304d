#include "platform/BoxBlur.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// Runs the box over `count` lines of `lanes` values each, from `from` into `to`; `sums` holds
// `lanes` values.
void slide(const float* from, float* to, int count, std::size_t lanes, double radius, float* sums) {
  const int whole = int(radius);
  const float edge = float(radius - whole), weight = float(1 / (2 * radius + 1));
  auto line = [&](int i) { return from + std::size_t(std::clamp(i, 0, count - 1)) * lanes; };
  // Sums of the whole lines of the box around the current one.
  std::fill(sums, sums + lanes, 0.0f);
  for (int k = -whole; k <= whole; ++k)
    for (std::size_t l = 0; l < lanes; ++l) sums[l] += line(k)[l];
  for (int i = 0; i < count; ++i) {
    const float* before = line(i - whole - 1);
    const float* after = line(i + whole + 1);
    const float* leaving = line(i - whole);
    float* out = to + std::size_t(i) * lanes;
    for (std::size_t l = 0; l < lanes; ++l) {
      out[l] = (sums[l] + edge * (before[l] + after[l])) * weight;
      sums[l] += after[l] - leaving[l];
    }
  }
}

// Visits every pixel, tile by tile, which keeps reading rows and writing columns (or the other
// way round) within the cache.
template <class Visit>
void eachPixelByTiles(std::size_t width, std::size_t height, Visit visit) {
  constexpr std::size_t kTile = 16;
  for (std::size_t top = 0; top < height; top += kTile)
    for (std::size_t left = 0; left < width; left += kTile)
      for (std::size_t y = top; y < std::min(height, top + kTile); ++y)
        for (std::size_t x = left; x < std::min(width, left + kTile); ++x) visit(x, y);
}

}  // namespace

void BoxBlur::apply(std::uint32_t* pixels, int width, int height, int pitch, double radiusX,
                    double radiusY) {
  if (width <= 0 || height <= 0 || (radiusX <= 0 && radiusY <= 0)) return;
  const std::size_t w = std::size_t(width), h = std::size_t(height);
  values_.resize(w * h * 4);
  scratch_.resize(values_.size());
  sums_.resize(std::max(w, h) * 4);
  loadColumns(pixels, w, h, std::size_t(pitch));
  if (radiusX > 0) blurLines(width, height * 4, radiusX);
  turnToRows(w, h);
  if (radiusY > 0) blurLines(height, width * 4, radiusY);
  storeRows(pixels, w, h, std::size_t(pitch));
}

void BoxBlur::release() {
  values_ = {};
  scratch_ = {};
  sums_ = {};
}

void BoxBlur::loadColumns(const std::uint32_t* pixels, std::size_t w, std::size_t h,
                          std::size_t pitch) {
  eachPixelByTiles(w, h, [&](std::size_t x, std::size_t y) {
    for (int c = 0; c < 4; ++c)
      values_[(x * h + y) * 4 + c] = float((pixels[y * pitch + x] >> (8 * c)) & 0xFF);
  });
}

void BoxBlur::turnToRows(std::size_t w, std::size_t h) {
  eachPixelByTiles(w, h, [&](std::size_t x, std::size_t y) {
    std::copy_n(&values_[(x * h + y) * 4], 4, &scratch_[(y * w + x) * 4]);
  });
  values_.swap(scratch_);
}

void BoxBlur::storeRows(std::uint32_t* pixels, std::size_t w, std::size_t h,
                        std::size_t pitch) const {
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) {
        const float value = std::clamp(values_[(y * w + x) * 4 + c], 0.0f, 255.0f);
        pixel |= std::uint32_t(value + 0.5f) << (8 * c);
      }
      pixels[y * pitch + x] = pixel;
    }
}

void BoxBlur::blurLines(int count, int lanes, double radius) {
  for (int p = 0; p < kPasses; ++p) {
    slide(values_.data(), scratch_.data(), count, std::size_t(lanes), radius, sums_.data());
    values_.swap(scratch_);
  }
}

}  // namespace platform

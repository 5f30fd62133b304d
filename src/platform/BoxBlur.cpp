#include "platform/BoxBlur.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// Pixels across one strip of the picture that runs down at once: its lines stay in the cache
// while the box slides over them.
constexpr std::size_t kStripPixels = 64;
// Rows across which the box runs at once, for the same reason.
constexpr std::size_t kBandRows = 16;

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

}  // namespace

void BoxBlur::apply(std::uint32_t* pixels, int width, int height, int pitch, double radiusX,
                    double radiusY) {
  if (width <= 0 || height <= 0 || (radiusX <= 0 && radiusY <= 0)) return;
  const std::size_t w = std::size_t(width), h = std::size_t(height);
  values_.resize(w * h * 4);
  loadRows(pixels, w, h, std::size_t(pitch));
  if (radiusX > 0) blurAcross(w, h, radiusX);
  if (radiusY > 0) blurDown(w, h, radiusY);
  storeRows(pixels, w, h, std::size_t(pitch));
}

void BoxBlur::release() {
  values_ = {};
  line_ = {};
  scratch_ = {};
  sums_ = {};
}

void BoxBlur::loadRows(const std::uint32_t* pixels, std::size_t w, std::size_t h,
                       std::size_t pitch) {
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        values_[(y * w + x) * 4 + c] = float((pixels[y * pitch + x] >> (8 * c)) & 0xFF);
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

// A band of rows at a time, turned so that its columns are the lines and the bytes of their
// pixels the lanes.
void BoxBlur::blurAcross(std::size_t w, std::size_t h, double radius) {
  const std::size_t band = std::min(h, kBandRows);
  line_.resize(w * band * 4);
  scratch_.resize(line_.size());
  sums_.resize(band * 4);
  for (std::size_t top = 0; top < h; top += band) {
    const std::size_t rows = std::min(band, h - top), lanes = rows * 4;
    for (std::size_t y = 0; y < rows; ++y)
      for (std::size_t x = 0; x < w; ++x)
        std::copy_n(&values_[((top + y) * w + x) * 4], 4, &line_[x * lanes + y * 4]);
    for (int p = 0; p < kPasses; ++p) {
      slide(line_.data(), scratch_.data(), int(w), lanes, radius, sums_.data());
      line_.swap(scratch_);
    }
    for (std::size_t y = 0; y < rows; ++y)
      for (std::size_t x = 0; x < w; ++x)
        std::copy_n(&line_[x * lanes + y * 4], 4, &values_[((top + y) * w + x) * 4]);
  }
}

// A strip of columns at a time: its rows are the lines, the bytes of its pixels the lanes.
void BoxBlur::blurDown(std::size_t w, std::size_t h, double radius) {
  const std::size_t strip = std::min(w, kStripPixels) * 4;
  line_.resize(strip * h);
  scratch_.resize(line_.size());
  sums_.resize(strip);
  for (std::size_t left = 0; left < w * 4; left += strip) {
    const std::size_t lanes = std::min(strip, w * 4 - left);
    for (std::size_t y = 0; y < h; ++y)
      std::copy_n(&values_[y * w * 4 + left], lanes, &line_[y * lanes]);
    for (int p = 0; p < kPasses; ++p) {
      slide(line_.data(), scratch_.data(), int(h), lanes, radius, sums_.data());
      line_.swap(scratch_);
    }
    for (std::size_t y = 0; y < h; ++y)
      std::copy_n(&line_[y * lanes], lanes, &values_[y * w * 4 + left]);
  }
}

}  // namespace platform

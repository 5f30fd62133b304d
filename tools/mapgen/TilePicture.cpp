/*
 * Everything drawn here ends in single pixels that set writes into one RGBA byte buffer. fill
 * walks a box, frame and label are built from fill, and speckle picks pixels by hashing their
 * position. Since set clips, boxes may hang over the edges. Since it overwrites and does not
 * blend, whatever is drawn last wins, alpha included.
 */
#include "TilePicture.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kGlyphWidth = 3, kGlyphHeight = 5, kAdvance = kGlyphWidth + 1;

// Five rows of three pixels, one octal digit a row, top row first.
uint32_t glyphOf(char c) {
  // The leading 0 only marks octal. 'a' is 2, 5, 7, 5, 5: the middle pixel on top, then both
  // sides, a full row, and both sides twice.
  static constexpr uint32_t kLetters[26] = {025755, 065656, 034443, 065556, 074647, 074644, 034553,
                                            055755, 072227, 011152, 056465, 044447, 057755, 065555,
                                            025552, 065644, 025521, 065655, 034216, 072222, 055557,
                                            055552, 055775, 055255, 055222, 071247};
  static constexpr uint32_t kDigits[10] = {075557, 026227, 061247, 061216, 055711,
                                           074616, 034757, 071222, 075757, 075716};
  // isalpha and isdigit are undefined for negative values, which a plain char may hold.
  const unsigned char u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return kLetters[std::tolower(u) - 'a'];
  if (std::isdigit(u)) return kDigits[u - '0'];
  return 0;
}

}  // namespace

TilePicture::TilePicture(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4, 0) {}

void TilePicture::set(int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* pixel = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  pixel[0] = static_cast<uint8_t>(colour >> 16);
  pixel[1] = static_cast<uint8_t>(colour >> 8);
  pixel[2] = static_cast<uint8_t>(colour);
  pixel[3] = static_cast<uint8_t>(colour >> 24);
}

void TilePicture::fill(int x, int y, int w, int h, uint32_t colour) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) set(col, row, colour);
}

void TilePicture::frame(int x, int y, int w, int h, int thickness, uint32_t colour) {
  fill(x, y, w, thickness, colour);
  fill(x, y + h - thickness, w, thickness, colour);
  fill(x, y, thickness, h, colour);
  fill(x + w - thickness, y, thickness, h, colour);
}

void TilePicture::speckle(int x, int y, int w, int h, uint32_t colour, unsigned seed,
                          unsigned every) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) {
      // Position and seed alone decide, so a tile looks the same on each run.
      uint32_t hash = static_cast<uint32_t>(col) * 73856093u ^
                      static_cast<uint32_t>(row) * 19349663u ^ (seed + 1) * 83492791u;
      hash ^= hash >> 13;
      hash *= 0x5bd1e995u;
      hash ^= hash >> 15;
      // `every` must not be 0, as it divides here.
      if (hash % every == 0) set(col, row, colour);
    }
}

int TilePicture::LabelFits(int width, int scale) {
  // The last letter needs no gap after it, hence the added scale: 30 pixels at scale 1 give 31 / 4
  // = 7 letters, which take 27.
  return std::max(0, (width + scale) / (kAdvance * scale));
}

void TilePicture::label(const std::string& text, int x, int y, int scale, uint32_t colour) {
  const size_t letters = std::min(text.size(), static_cast<size_t>(LabelFits(width_ - x, scale)));
  for (size_t i = 0; i < letters; ++i) {
    const uint32_t glyph = glyphOf(text[i]);
    const int left = x + static_cast<int>(i) * kAdvance * scale;
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col) {
        // The top left pixel is bit 14, the bottom right one bit 0.
        const int bit = (kGlyphHeight - 1 - row) * kGlyphWidth + (kGlyphWidth - 1 - col);
        if (glyph >> bit & 1) fill(left + col * scale, y + row * scale, scale, scale, colour);
      }
  }
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGBA picture of a tile for the map editor, drawn with filled boxes, frames and a small
// lower-case label. Colours are 0xAARRGGBB.
class TilePicture {
 public:
  // Fully transparent.
  TilePicture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }

  // Clipped to the picture.
  void fill(int x, int y, int w, int h, uint32_t colour);
  void frame(int x, int y, int w, int h, int thickness, uint32_t colour);
  // Sets about one pixel in `every` inside the box to `colour`, in a pattern fixed by `seed`.
  void speckle(int x, int y, int w, int h, uint32_t colour, unsigned seed, unsigned every);
  // Letters and digits 3 x 5 at `scale`, cut to the width left; other characters are blanks.
  void label(const std::string& text, int x, int y, int scale, uint32_t colour);
  // Letters that fit into `width` pixels at `scale`.
  static int LabelFits(int width, int scale);

 private:
  void set(int x, int y, uint32_t colour);

  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

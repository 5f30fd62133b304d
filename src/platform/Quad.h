#pragma once

#include <array>
#include <cstdint>

#include "platform/DisplayObject.h"

namespace platform {

// A rectangle filled with one colour, or with a colour per corner blended across it.
class Quad : public DisplayObject {
 public:
  Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

  // Changes the drawn size without scaling.
  void readjustSize(double width, double height);
  // The colour of the top-left corner; setting it colours every corner.
  std::uint32_t color() const { return colors_[0]; }
  void setColor(std::uint32_t rgb) { colors_.fill(rgb); }
  // Corners 0..3: top-left, top-right, bottom-left, bottom-right.
  std::uint32_t vertexColor(int corner) const;
  void setVertexColor(int corner, std::uint32_t rgb);

  Rectangle localBounds() const override { return {0, 0, width_, height_}; }
  void render(Painter& painter) const override;
  const char* typeName() const override { return "Quad"; }

 private:
  double width_;
  double height_;
  std::array<std::uint32_t, 4> colors_;
};

}  // namespace platform

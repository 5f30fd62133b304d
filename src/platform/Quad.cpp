/*
 * Draws a rectangle from its origin to its size as one quad without a bitmap, so the four corner
 * colours alone decide the fill.
 */
#include "platform/Quad.h"

namespace platform {

Quad::Quad(double width, double height, std::uint32_t color)
    : width_(width), height_(height), colors_{color, color, color, color} {}

void Quad::readjustSize(double width, double height) {
  width_ = width;
  height_ = height;
}

std::uint32_t Quad::vertexColor(int corner) const {
  // Corners outside 0 to 3 read as black here and are ignored when set.
  return corner >= 0 && corner < 4 ? colors_[corner] : 0;
}

void Quad::setVertexColor(int corner, std::uint32_t rgb) {
  if (corner >= 0 && corner < 4) colors_[corner] = rgb;
}

void Quad::render(Painter& painter) const {
  const QuadVertex corners[4] = {{0, 0, 0, 0, colors_[0], 1},
                                 {width_, 0, 0, 0, colors_[1], 1},
                                 {0, height_, 0, 0, colors_[2], 1},
                                 {width_, height_, 0, 0, colors_[3], 1}};
  painter.drawQuad(corners, nullptr);
}

}  // namespace platform

/*
 * Draws a texture as one quad, scaled from the texture's own size to the size kept here. The
 * corners run top left, top right, bottom left, bottom right, pairing each position with its point
 * in the region.
 */
#include "platform/Image.h"

namespace platform {

Image::Image(Texture texture) : texture_(std::move(texture)) {
  readjustSize();
}

void Image::readjustSize() {
  readjustSize(texture_.width(), texture_.height());
}

void Image::readjustSize(double width, double height) {
  width_ = width;
  height_ = height;
}

void Image::render(Painter& painter) const {
  // Keeps the divisions below from dividing by zero.
  if (texture_.isEmpty() || texture_.width() <= 0 || texture_.height() <= 0) return;
  const Rectangle& region = texture_.region();
  double sx = width_ / texture_.width(), sy = height_ / texture_.height();
  double left = 0, top = 0;
  if (texture_.frame()) {
    left = texture_.frame()->x;
    top = texture_.frame()->y;
  }
  // Texture width 100, offset 10, region width 50 and image width 200 give sx = 2, so the quad
  // spans 20 to 120.
  double l = left * sx, t = top * sy;
  double r = (left + region.width) * sx, b = (top + region.height) * sy;
  const QuadVertex corners[4] = {{l, t, region.x, region.y, color_, 1},
                                 {r, t, region.right(), region.y, color_, 1},
                                 {l, b, region.x, region.bottom(), color_, 1},
                                 {r, b, region.right(), region.bottom(), color_, 1}};
  painter.drawQuad(corners, texture_.bitmap().get());
}

}  // namespace platform

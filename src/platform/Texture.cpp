/*
 * Builds textures as views of a shared bitmap: copies and parts take the same pointer and differ
 * only in region and frame, so pixels are never duplicated.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

Texture Texture::fromBitmap(std::shared_ptr<Bitmap> bitmap) {
  Texture texture;
  if (!bitmap) return texture;
  // The size must be read before the move below empties the pointer.
  texture.region_ = {0, 0, double(bitmap->width()), double(bitmap->height())};
  texture.bitmap_ = std::move(bitmap);
  return texture;
}

Texture Texture::fromSize(double width, double height) {
  // NaN, infinite and negative sizes become 0 and huge ones stop at 1e6, so the int casts below
  // stay in range. A width of 10.5 asks for 11 bitmap pixels but keeps a region 10.5 wide.
  auto size = [](double v) { return std::isfinite(v) && v > 0 ? std::min(v, 1e6) : 0.0; };
  width = size(width);
  height = size(height);
  Texture texture = fromBitmap(Bitmap::placeholder(int(std::ceil(width)), int(std::ceil(height))));
  texture.region_.width = width;
  texture.region_.height = height;
  return texture;
}

Texture Texture::sub(const Texture& root, const Rectangle& region, std::optional<Rectangle> frame) {
  Texture texture;
  texture.bitmap_ = root.bitmap_;
  texture.region_ = {root.region_.x + region.x, root.region_.y + region.y, region.width,
                     region.height};
  texture.frame_ = frame;
  return texture;
}

}  // namespace platform

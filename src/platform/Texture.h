#pragma once

#include <memory>
#include <optional>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

namespace platform {

// A rectangle of a shared bitmap, cheap to copy. A trimmed texture (from an atlas that cut its
// transparent border) keeps the untrimmed frame: frame->x and frame->y are where the region's
// top-left lies inside it (the atlas's -frameX, -frameY), frame->width and frame->height are the
// untrimmed size. A default-made texture is empty.
class Texture {
 public:
  Texture() = default;

  static Texture fromBitmap(std::shared_ptr<Bitmap> bitmap);
  // A texture of a placeholder bitmap: sizes only, no pixels; for headless use.
  static Texture fromSize(double width, double height);
  // A part of `root`; `region` is in the root's coordinates.
  static Texture sub(const Texture& root, const Rectangle& region,
                     std::optional<Rectangle> frame = std::nullopt);

  bool isEmpty() const { return !bitmap_; }
  const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }
  // In bitmap pixels.
  const Rectangle& region() const { return region_; }
  const std::optional<Rectangle>& frame() const { return frame_; }
  // The frame size when trimmed, else the region size.
  double width() const { return frame_ ? frame_->width : region_.width; }
  double height() const { return frame_ ? frame_->height : region_.height; }
  // The size in bitmap pixels; the same as width() and height() as textures have no scale.
  double nativeWidth() const { return width(); }
  double nativeHeight() const { return height(); }

  bool operator==(const Texture& o) const {
    return bitmap_ == o.bitmap_ && region_ == o.region_ && frame_ == o.frame_;
  }

 private:
  std::shared_ptr<Bitmap> bitmap_;
  Rectangle region_;
  std::optional<Rectangle> frame_;
};

}  // namespace platform

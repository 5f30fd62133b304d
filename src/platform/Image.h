#pragma once

#include <cstdint>
#include <utility>

#include "platform/DisplayObject.h"
#include "platform/Texture.h"

namespace platform {

// Shows a texture, tinted by a colour. Its size is the texture's untrimmed frame when made; a
// trimmed texture draws at its trim offset inside that frame.
class Image : public DisplayObject {
 public:
  explicit Image(Texture texture);

  const Texture& texture() const { return texture_; }
  // Keeps the current size, stretching the new texture to it; see readjustSize.
  void setTexture(Texture texture) { texture_ = std::move(texture); }
  // Takes the texture's size.
  void readjustSize();
  void readjustSize(double width, double height);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { color_ = rgb; }

  Rectangle localBounds() const override { return {0, 0, width_, height_}; }
  void render(Painter& painter) const override;
  const char* typeName() const override { return "Image"; }

 private:
  Texture texture_;
  double width_ = 0;
  double height_ = 0;
  std::uint32_t color_ = 0xFFFFFF;
};

}  // namespace platform

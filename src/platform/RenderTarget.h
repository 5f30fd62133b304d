#pragma once

#include <memory>

#include "platform/SdlPainter.h"

struct SDL_Renderer;

namespace platform {

class Bitmap;
class DisplayObject;

// An offscreen picture drawn by the software renderer; needs no window and no video driver.
class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // False when the renderer could not be made (logged); drawing then does nothing.
  bool valid() const { return painter_ != nullptr; }
  int width() const;
  int height() const;
  // Draws onto the picture; null when not valid.
  SdlPainter* painter() { return painter_.get(); }
  SDL_Renderer* renderer() const { return renderer_; }
  // Draws the object and what lies below it as its parent would: with its transform, alpha,
  // blend mode and clip.
  void draw(const DisplayObject& object);
  // Completes what was drawn so far and returns the picture, which the target keeps drawing on.
  const std::shared_ptr<Bitmap>& finish();

 private:
  std::shared_ptr<Bitmap> bitmap_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
};

}  // namespace platform

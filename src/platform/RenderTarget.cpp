/*
 * Lets a software renderer paint straight into a bitmap's surface. If the renderer cannot be made,
 * there is no painter and draw does nothing.
 */
#include "platform/RenderTarget.h"

#include <SDL.h>

#include <string>

#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Log.h"

namespace platform {

RenderTarget::RenderTarget(int width, int height) : bitmap_(Bitmap::create(width, height)) {
  if (bitmap_->hasPixels()) renderer_ = SDL_CreateSoftwareRenderer(bitmap_->surface());
  if (!renderer_) {
    Log::error(std::string("cannot make an offscreen renderer: ") + SDL_GetError());
    return;
  }
  painter_ = std::make_unique<SdlPainter>(renderer_);
  painter_->beginFrame();
}

RenderTarget::~RenderTarget() {
  // The painter uses the renderer and the renderer uses the bitmap's surface, so they go in that
  // order; the bitmap, a member, is released last.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

int RenderTarget::width() const {
  return bitmap_->width();
}

int RenderTarget::height() const {
  return bitmap_->height();
}

void RenderTarget::draw(const DisplayObject& object) {
  if (painter_ && object.visible()) painter_->drawObject(object);
}

const std::shared_ptr<Bitmap>& RenderTarget::finish() {
  // SDL may queue draw commands, so the pixels are complete only after a flush.
  if (renderer_) SDL_RenderFlush(renderer_);
  bitmap_->touch();
  return bitmap_;
}

}  // namespace platform

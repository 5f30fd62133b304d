#include "platform/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Log.h"

namespace platform {

namespace {

Uint8 channel(double value) {
  return Uint8(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

int pixel(double value) {
  return int(std::clamp(std::round(value), -1e9, 1e9));
}

SDL_BlendMode screenBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
  // Renderers that refuse a custom mode (the software one) say so when it is set.
  screenSupported_ = SDL_SetRenderDrawBlendMode(renderer_, screenBlend()) == 0;
  screenMode_ = screenSupported_ ? screenBlend() : SDL_BLENDMODE_ADD;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::beginFrame() {
  appliedClip_.reset();
}

void SdlPainter::endFrame() {
  textures_.endFrame();
}

void SdlPainter::drawQuad(const QuadVertex (&corners)[4], const Bitmap* bitmap) {
  SDL_Texture* texture = nullptr;
  if (bitmap) {
    texture = textures_.textureFor(*bitmap);
    if (!texture) return;
  }
  if (!applyClip()) return;
  const RenderState& s = state();
  // The custom Screen mode cannot weigh the source by its alpha, so the colour carries it.
  const bool premultiply = s.blendMode == BlendMode::Screen && screenSupported_;
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& q = corners[i];
    const Point p = s.matrix.transform(q.x, q.y);
    const double alpha = std::clamp(q.alpha * s.alpha, 0.0, 1.0);
    const double weight = premultiply ? alpha : 1.0;
    SDL_Vertex& v = vertices[i];
    v.position = {float(p.x), float(p.y)};
    v.color = {channel(((q.color >> 16) & 0xFF) / 255.0 * weight),
               channel(((q.color >> 8) & 0xFF) / 255.0 * weight),
               channel((q.color & 0xFF) / 255.0 * weight), channel(alpha)};
    v.tex_coord = bitmap ? SDL_FPoint{float(q.u / bitmap->width()), float(q.v / bitmap->height())}
                         : SDL_FPoint{0, 0};
  }
  const auto mode = SDL_BlendMode(sdlBlendMode(s.blendMode));
  if (texture)
    SDL_SetTextureBlendMode(texture, mode);
  else
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  // The software renderer turns a textured pair split along the top-left to bottom-right
  // diagonal into an exact copy, where its triangle path samples textures short; an untextured
  // pair it would fill ignoring the blend mode, so that one is split the other way.
  static const int textured[6] = {0, 1, 3, 0, 3, 2};
  static const int filled[6] = {0, 1, 2, 1, 3, 2};
  if (SDL_RenderGeometry(renderer_, texture, vertices, 4, texture ? textured : filled, 6) != 0 &&
      !reportedFailure_) {
    reportedFailure_ = true;
    Log::error(std::string("the renderer cannot draw: ") + SDL_GetError());
  }
  countDraw();
}

void SdlPainter::clear(std::uint32_t rgb, double alpha) {
  SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF,
                         channel(alpha));
  SDL_RenderClear(renderer_);
}

bool SdlPainter::applyClip() {
  const RenderState& s = state();
  Clip wanted;
  if (s.clipped) {
    // A pixel belongs to the clip when its centre does.
    const int left = pixel(s.clip.x), top = pixel(s.clip.y);
    wanted = {true, left, top, pixel(s.clip.right()) - left, pixel(s.clip.bottom()) - top};
    if (wanted.width <= 0 || wanted.height <= 0) return false;
  }
  if (appliedClip_ != wanted) {
    SDL_Rect rect{wanted.x, wanted.y, wanted.width, wanted.height};
    SDL_RenderSetClipRect(renderer_, wanted.on ? &rect : nullptr);
    appliedClip_ = wanted;
  }
  return true;
}

int SdlPainter::sdlBlendMode(BlendMode mode) const {
  switch (mode) {
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::Screen:
      return screenMode_;
    case BlendMode::Auto:
    case BlendMode::Normal:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

}  // namespace platform

#include "platform/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/Bitmap.h"
#include "platform/BlurFilter.h"
#include "platform/BoxBlur.h"
#include "platform/DisplayObject.h"
#include "platform/Log.h"
#include "platform/SignaturePainter.h"

namespace platform {

namespace {

Uint8 channel(double value) {
  return Uint8(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// The vertex colour byte of a colour byte at full weight, as channel() gives it.
const std::array<Uint8, 256>& fullWeightChannels() {
  static const std::array<Uint8, 256> table = [] {
    std::array<Uint8, 256> bytes{};
    for (int i = 0; i < 256; ++i) bytes[std::size_t(i)] = channel(i / 255.0);
    return bytes;
  }();
  return table;
}

int pixel(double value) {
  return int(std::clamp(std::round(value), -1e9, 1e9));
}

// Target pixels a blur of strength 1 spreads over, and the strength beyond which it grows no more.
constexpr double kPixelsPerStrength = 4;
constexpr double kMaxStrength = 16;
// The most target pixels one pixel of a blur's picture stands for.
constexpr int kMaxScale = 2;

Rectangle grown(const Rectangle& r, double byX, double byY) {
  return {r.x - byX, r.y - byY, r.width + 2 * byX, r.height + 2 * byY};
}

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Moves the texture edges of a magnified axis half a texel inwards: the corners `low` lie on
// one edge, the others on the opposite one.
void insetMagnified(QuadVertex (&c)[4], double QuadVertex::*position, double QuadVertex::*texel,
                    const int (&low)[2], const int (&high)[2]) {
  const double pixels = c[high[0]].*position - c[low[0]].*position;
  const double texels = c[high[0]].*texel - c[low[0]].*texel;
  if (texels == 0 || std::abs(pixels) <= std::abs(texels)) return;
  const double half = texels > 0 ? 0.5 : -0.5;
  for (int i : low) c[i].*texel += half;
  for (int i : high) c[i].*texel -= half;
}

SDL_BlendMode screenBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), software_(isSoftware(renderer)) {
  // Renderers that refuse a custom mode (the software one) say so when it is set.
  screenSupported_ = SDL_SetRenderDrawBlendMode(renderer_, screenBlend()) == 0;
  screenMode_ = screenSupported_ ? screenBlend() : SDL_BLENDMODE_ADD;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::beginFrame() {
  appliedClip_.reset();
  output_.reset();
  // A frame given up inside a blur left the renderer drawing offscreen.
  if (!drawingInto_.empty()) SDL_SetRenderTarget(renderer_, nullptr);
  drawingInto_.clear();
  coarseX_ = coarseY_ = 1;
}

void SdlPainter::endFrame() {
  textures_.endFrame();
  for (const auto& layer : layers_) layer->endFrame();
  for (KeptBlur& kept : kept_) {
    kept.layer->endFrame();
    ++kept.age;
  }
  std::erase_if(kept_, [](const KeptBlur& kept) {
    return kept.owner.expired() || !kept.layer->holdsTextures();
  });
}

void SdlPainter::takeInLoaded() {
  for (const auto& loaded : Bitmap::takeLoaded())
    if (const auto bitmap = loaded.lock(); bitmap && bitmap->holdsPixels())
      textures_.textureFor(*bitmap);
}

void SdlPainter::renderReset() {
  output_.reset();
  textures_.clear();
  for (const auto& layer : layers_) layer->release();
  kept_.clear();
}

std::size_t SdlPainter::offscreenTextures() const {
  const auto holding = [](const BlurLayer& layer) { return layer.holdsTextures() ? 2u : 0u; };
  std::size_t count = 0;
  for (const auto& layer : layers_) count += holding(*layer);
  for (const KeptBlur& kept : kept_) count += holding(*kept.layer);
  return count;
}

void SdlPainter::drawQuad(const QuadVertex (&corners)[4], const Bitmap* bitmap) {
  if (!reaches(Painter::cornerBounds(corners))) return;
  if (!bitmap) return drawCorners(corners, nullptr, 1, 1);
  if (SDL_Texture* texture = textures_.textureFor(*bitmap))
    drawCorners(corners, texture, bitmap->width(), bitmap->height());
}

// Filtering on the graphics card reaches half a texel past a magnified quad's edge, into the
// atlas's gap or the next picture, which shows as seams between tiles; the software renderer
// samples inside the picture on its own and would lose a whole texel to the inset.
void SdlPainter::drawPixelTile(const QuadVertex (&corners)[4], const Bitmap* bitmap) {
  if (software_ || !bitmap) return drawQuad(corners, bitmap);
  QuadVertex inset[4] = {corners[0], corners[1], corners[2], corners[3]};
  insetMagnified(inset, &QuadVertex::x, &QuadVertex::u, {0, 2}, {1, 3});
  insetMagnified(inset, &QuadVertex::y, &QuadVertex::v, {0, 1}, {2, 3});
  drawQuad(inset, bitmap);
}

void SdlPainter::drawCorners(const QuadVertex (&corners)[4], SDL_Texture* texture,
                             double textureWidth, double textureHeight) {
  if (!applyClip()) return;
  const RenderState& s = state();
  // The custom Screen mode cannot weigh the source by its alpha, so the colour carries it.
  const bool premultiply = s.blendMode == BlendMode::Screen && screenSupported_;
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& q = corners[i];
    const Point p = s.matrix.transform(q.x, q.y);
    SDL_Vertex& v = vertices[i];
    v.position = {float(p.x), float(p.y)};
    v.tex_coord = {float(q.u / textureWidth), float(q.v / textureHeight)};
    // Corners mostly share their colour; it is worked out once.
    if (i > 0 && q.color == corners[i - 1].color && q.alpha == corners[i - 1].alpha) {
      v.color = vertices[i - 1].color;
      continue;
    }
    const double alpha = std::clamp(q.alpha * s.alpha, 0.0, 1.0);
    if (!premultiply || alpha == 1) {
      const std::array<Uint8, 256>& full = fullWeightChannels();
      v.color = {full[(q.color >> 16) & 0xFF], full[(q.color >> 8) & 0xFF], full[q.color & 0xFF],
                 channel(alpha)};
      continue;
    }
    v.color = {channel(((q.color >> 16) & 0xFF) / 255.0 * alpha),
               channel(((q.color >> 8) & 0xFF) / 255.0 * alpha),
               channel((q.color & 0xFF) / 255.0 * alpha), channel(alpha)};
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

bool SdlPainter::drawBlurred(const DisplayObject& object, const BlurFilter& blur) {
  const std::optional<BlurArea> area = blurArea(object, blur);
  if (!area) return true;
  // A blur inside a blur is made afresh whenever the outer one is.
  KeptBlur* kept = drawingInto_.empty() ? keptFor(object) : nullptr;
  if (!kept) {
    BlurLayer& layer = layerAt(drawingInto_.size());
    SDL_Texture* picture = blurInto(layer, object, *area);
    if (!picture) return false;
    drawPicture(picture, layer, *area);
    return true;
  }
  kept->layer->markUsed();
  const bool samePlace = kept->picture && kept->matrix == state().matrix && kept->area == *area;
  if (samePlace && kept->age < kRecheckFrames) {
    drawPicture(kept->picture, *kept->layer, *area);
    return true;
  }
  const std::uint64_t signature = signatureOf(object, *area);
  if (!samePlace || signature != kept->signature) {
    kept->picture = blurInto(*kept->layer, object, *area);
    if (!kept->picture) return false;
    kept->matrix = state().matrix;
    kept->area = *area;
    kept->signature = signature;
  }
  kept->age = 0;
  drawPicture(kept->picture, *kept->layer, *area);
  return true;
}

SdlPainter::KeptBlur* SdlPainter::keptFor(const DisplayObject& object) {
  std::weak_ptr<const DisplayObject> owner = object.weak_from_this();
  if (owner.expired()) return nullptr;
  for (KeptBlur& kept : kept_)
    if (kept.owner.lock().get() == &object) return &kept;
  KeptBlur fresh;
  fresh.owner = std::move(owner);
  fresh.layer = std::make_unique<BlurLayer>(renderer_);
  kept_.push_back(std::move(fresh));
  return &kept_.back();
}

SDL_Texture* SdlPainter::blurInto(BlurLayer& layer, const DisplayObject& object,
                                  const BlurArea& area) {
  if (!layer.begin(area.across.count, area.down.count)) return nullptr;
  renderOffscreen(object, area, layer);
  SDL_Texture* picture = layer.finish(area.across.radius, area.down.radius);
  appliedClip_.reset();
  if (picture) ++blursMade_;
  return picture;
}

std::uint64_t SdlPainter::signatureOf(const DisplayObject& object, const BlurArea& area) const {
  SignaturePainter walk(offscreenState(area),
                        {0, 0, double(area.across.count), double(area.down.count)});
  object.render(walk);
  return walk.signature();
}

SdlPainter::BlurAxis SdlPainter::blurAxis(double strength, int coarseness) {
  const double pixels =
      strength > 0 ? std::min(strength, kMaxStrength) * kPixelsPerStrength / coarseness : 0;
  // A coarser picture is cheaper to draw and blur, and smoothing it back spreads it by one of
  // its pixels on its own; but what is drawn into it snaps to its pixels, so it stays fine.
  const int scale = std::clamp(int(pixels), 1, kMaxScale);
  return {scale, pixels / scale, int(std::ceil(BoxBlur::kPasses * pixels)) + scale};
}

bool SdlPainter::BlurAxis::cover(double low, double high, double anchor) {
  const double first = std::floor((low - anchor) / scale),
               last = std::ceil((high - anchor) / scale);
  start = int(anchor + first * scale);
  count = int(last - first);
  return count > 0;
}

std::optional<SdlPainter::BlurArea> SdlPainter::blurArea(const DisplayObject& object,
                                                         const BlurFilter& blur) const {
  BlurArea area{blurAxis(blur.blurX(), coarseX_), blurAxis(blur.blurY(), coarseY_)};
  const RenderState& s = state();
  const Rectangle visible = s.clipped ? s.clip.intersection(targetArea()) : targetArea();
  const Rectangle bounds = s.matrix.transform(object.getBounds(&object));
  if (visible.isEmpty() || bounds.isEmpty()) return std::nullopt;
  // What lies a little outside the visible part still blurs into it.
  const double mx = area.across.margin, my = area.down.margin;
  const Rectangle drawn = grown(bounds, mx, my).intersection(grown(visible, mx, my));
  // The grid goes through the object's origin, so that a still object stays still and one
  // drawn at whole pixels does not snap to the coarser ones.
  const Point origin = s.matrix.transform(0, 0);
  if (drawn.isEmpty() || !area.across.cover(drawn.x, drawn.right(), std::round(origin.x)) ||
      !area.down.cover(drawn.y, drawn.bottom(), std::round(origin.y)))
    return std::nullopt;
  return area;
}

Rectangle SdlPainter::targetArea() const {
  if (!drawingInto_.empty()) {
    const BlurLayer& layer = *drawingInto_.back();
    return {0, 0, double(layer.width()), double(layer.height())};
  }
  if (!output_) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    output_ = Rectangle{0, 0, double(width), double(height)};
  }
  return *output_;
}

BlurLayer& SdlPainter::layerAt(std::size_t depth) {
  while (layers_.size() <= depth) layers_.push_back(std::make_unique<BlurLayer>(renderer_));
  return *layers_[depth];
}

RenderState SdlPainter::offscreenState(const BlurArea& area) const {
  const BlurAxis& x = area.across;
  const BlurAxis& y = area.down;
  RenderState inner;
  inner.matrix = state().matrix.concatenated(
      {1.0 / x.scale, 0, 0, 1.0 / y.scale, -double(x.start) / x.scale, -double(y.start) / y.scale});
  inner.clipped = true;
  inner.clip = {0, 0, double(x.count), double(y.count)};
  return inner;
}

void SdlPainter::renderOffscreen(const DisplayObject& object, const BlurArea& area,
                                 const BlurLayer& layer) {
  const RenderState inner = offscreenState(area);
  pushState();
  state() = inner;
  appliedClip_.reset();
  drawingInto_.push_back(&layer);
  coarseX_ *= area.across.scale;
  coarseY_ *= area.down.scale;
  object.render(*this);
  coarseX_ /= area.across.scale;
  coarseY_ /= area.down.scale;
  drawingInto_.pop_back();
  popState();
}

void SdlPainter::drawPicture(SDL_Texture* picture, const BlurLayer& layer, const BlurArea& area) {
  const BlurAxis& x = area.across;
  const BlurAxis& y = area.down;
  const double left = x.start, top = y.start, w = x.count, h = y.count;
  const double right = left + w * x.scale, bottom = top + h * y.scale;
  const QuadVertex corners[4] = {
      {left, top, 0, 0}, {right, top, w, 0}, {left, bottom, 0, h}, {right, bottom, w, h}};
  // The picture is in target pixels already; alpha, blend mode and clip stay the object's.
  pushState();
  state().matrix = Matrix::identity();
  drawCorners(corners, picture, layer.textureWidth(), layer.textureHeight());
  popState();
}

}  // namespace platform

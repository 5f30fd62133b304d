/*
 * Blurs a drawing on the CPU between two textures. begin() redirects the renderer to target_, the
 * caller draws, and finish() reads the pixels back, blurs them and uploads them to result_;
 * endFrame(), called once per frame, ages what is kept. A failure at any step goes through fail(),
 * which drops both textures, so the next begin() starts afresh. The returned texture belongs to
 * the layer and lasts until it is released or outgrown.
 */
#include "platform/BlurLayer.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace platform {

namespace {

// The usual native layout of render targets, so reading back needs no conversion.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Textures grow in steps, so a picture whose size changes a little every frame keeps them.
constexpr int kGrain = 64;

// 64 stays 64, while 65 becomes 128.
int roundedUp(int size) {
  return (size + kGrain - 1) / kGrain * kGrain;
}

// Divides the colours by alpha, rounding to nearest: at alpha 128 a channel of 64 becomes (64 *
// 255 + 64) / 128 = 128. The cap matters where rounding in the blur left a channel above its
// alpha.
std::uint32_t straightAlpha(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 0 || alpha == 0xFF) return alpha ? pixel : 0;
  std::uint32_t out = alpha << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t channel = (pixel >> shift) & 0xFF;
    out |= std::min<std::uint32_t>(0xFF, (channel * 0xFF + alpha / 2) / alpha) << shift;
  }
  return out;
}

}  // namespace

BlurLayer::~BlurLayer() {
  release();
}

bool BlurLayer::begin(int width, int height) {
  used_ = true;
  // One column and one row more than the picture, for the edge that prepareUpload() repeats.
  if (!reserve(width + 1, height + 1)) return fail("make an offscreen picture");
  previousTarget_ = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target_) != 0) return fail("draw offscreen");
  width_ = width;
  height_ = height;
  // Drawing over transparent black leaves premultiplied colours, which blur without fringes.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

SDL_Texture* BlurLayer::finish(double radiusX, double radiusY) {
  const int pitch = width_ + 1;
  pixels_.resize(std::size_t(pitch) * std::size_t(height_ + 1));
  const SDL_Rect picture{0, 0, width_, height_};
  const bool read =
      SDL_RenderReadPixels(renderer_, &picture, kFormat, pixels_.data(), pitch * 4) == 0;
  // Restored before the result is checked, so a failed read also leaves the renderer on its former
  // target, and fail() does not destroy the one in use.
  SDL_SetRenderTarget(renderer_, previousTarget_);
  if (!read) {
    fail("read an offscreen picture");
    return nullptr;
  }
  blurred_ = true;
  blur_.apply(pixels_.data(), width_, height_, pitch, radiusX, radiusY);
  prepareUpload();
  const SDL_Rect upload{0, 0, pitch, height_ + 1};
  if (SDL_UpdateTexture(result_, &upload, pixels_.data(), pitch * 4) != 0) {
    fail("upload a blurred picture");
    return nullptr;
  }
  return result_;
}

void BlurLayer::release() {
  if (target_) SDL_DestroyTexture(target_);
  if (result_) SDL_DestroyTexture(result_);
  target_ = result_ = nullptr;
  capacityWidth_ = capacityHeight_ = 0;
  releaseBuffers();
}

void BlurLayer::releaseBuffers() {
  pixels_ = {};
  blur_.release();
}

void BlurLayer::endFrame() {
  framesWithoutBlur_ = blurred_ ? 0 : framesWithoutBlur_ + 1;
  blurred_ = false;
  // Equality makes this happen once per pause; the count runs on until the next blur resets it.
  if (framesWithoutBlur_ == kBufferIdleFrames) releaseBuffers();
  idleFrames_ = used_ ? 0 : std::min(idleFrames_ + 1, kIdleFrames);
  used_ = false;
  if (idleFrames_ >= kIdleFrames) release();
}

bool BlurLayer::reserve(int width, int height) {
  if (target_ && width <= capacityWidth_ && height <= capacityHeight_) return true;
  // Neither axis shrinks: with 128 x 64 held, asking for 60 x 100 gives 128 x 128. Both sizes are
  // worked out before release(), which zeroes the capacities.
  const int w = roundedUp(std::max(width, capacityWidth_));
  const int h = roundedUp(std::max(height, capacityHeight_));
  release();
  target_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  result_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!target_ || !result_) return false;
  SDL_SetTextureScaleMode(result_, SDL_ScaleModeLinear);
  capacityWidth_ = w;
  capacityHeight_ = h;
  return true;
}

// Logs only the first failure of this layer. The message is built before release(), whose SDL
// calls could replace the error text.
bool BlurLayer::fail(const char* what) {
  if (!reportedFailure_) {
    reportedFailure_ = true;
    Log::error(std::string("cannot ") + what + ", drawing without blur: " + SDL_GetError());
  }
  release();
  return false;
}

void BlurLayer::prepareUpload() {
  const std::size_t pitch = std::size_t(width_) + 1;
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = &pixels_[std::size_t(y) * pitch];
    // Copied before the conversion, so the extra pixel is converted with its row. The picture must
    // be at least one pixel wide and high.
    row[width_] = row[width_ - 1];
    std::transform(row, row + pitch, row, straightAlpha);
  }
  // The last row is already converted and widened, so its copy fills the corner too.
  const auto last = pixels_.begin() + std::ptrdiff_t((height_ - 1) * pitch);
  std::copy(last, last + std::ptrdiff_t(pitch), last + std::ptrdiff_t(pitch));
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <vector>

#include "platform/BoxBlur.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The offscreen pictures one blurred object is drawn through: a render target, usually at a
// reduced resolution, that is read back, blurred and uploaded to a smoothed texture, to be drawn
// scaled up. The textures only grow, are kept between frames and go after kIdleFrames unused.
// The buffers the blur works in are kept while pictures are blurred every few frames, and given
// back after kBufferIdleFrames frames without a blur.
class BlurLayer {
 public:
  explicit BlurLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~BlurLayer();
  BlurLayer(const BlurLayer&) = delete;
  BlurLayer& operator=(const BlurLayer&) = delete;

  // Points the renderer at a transparent picture of the size; false (logged) when it cannot,
  // with the renderer's target left as it was.
  bool begin(int width, int height);
  // Blurs what was drawn since `begin` by radii in the picture's pixels, points the renderer
  // back at its former target and returns the result: straight alpha, the picture at texels
  // 0..width x 0..height. Null (logged) when the picture cannot be read.
  SDL_Texture* finish(double radiusX, double radiusY);

  int width() const { return width_; }
  int height() const { return height_; }
  // The result texture's size, of which the picture uses the top-left part.
  int textureWidth() const { return capacityWidth_; }
  int textureHeight() const { return capacityHeight_; }
  bool holdsTextures() const { return target_ != nullptr; }

  // Frees the textures; the next `begin` makes them again (after a renderer reset, say).
  void release();
  // A picture made earlier was drawn again this frame, which keeps the textures as `begin` does.
  void markUsed() { used_ = true; }
  // Counts frames without a `begin` or a use and releases after kIdleFrames of them; gives the
  // blur's buffers back after kBufferIdleFrames frames without a blur.
  void endFrame();

  static constexpr int kIdleFrames = 120;
  // A kept backdrop is blurred again every few frames while what it shows changes: its buffers
  // are not made anew each time.
  static constexpr int kBufferIdleFrames = 10;

 private:
  bool reserve(int width, int height);
  bool fail(const char* what);
  void releaseBuffers();
  // Repeats the last column and row once beyond the picture, so that smoothing at its right
  // and bottom edges reads no stale texels, and turns the pixels to straight alpha.
  void prepareUpload();

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* result_ = nullptr;
  SDL_Texture* previousTarget_ = nullptr;
  int capacityWidth_ = 0, capacityHeight_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
  BoxBlur blur_;
  bool used_ = false;
  bool blurred_ = false;
  int framesWithoutBlur_ = 0;
  int idleFrames_ = 0;
  bool reportedFailure_ = false;
};

}  // namespace platform

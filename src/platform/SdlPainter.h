#pragma once

#include <cstdint>
#include <optional>

#include "platform/Painter.h"
#include "platform/TextureCache.h"

struct SDL_Renderer;

namespace platform {

// Draws quads through an SDL renderer, accelerated or software. Bitmaps become textures on
// their first draw and stay cached while they are drawn.
class SdlPainter : public Painter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);

  void drawQuad(const QuadVertex (&corners)[4], const Bitmap* bitmap) override;
  void clear(std::uint32_t rgb, double alpha) override;

  // Call around each frame: the renderer's clip may have been changed by others in between, and
  // textures of bitmaps no longer drawn are freed at the end.
  void beginFrame();
  void endFrame();

  // Whether Screen has a blend mode of its own here; the software renderer draws it as Add.
  bool hasScreenBlend() const { return screenSupported_; }
  std::size_t cachedTextures() const { return textures_.size(); }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  // False when the clip leaves nothing to draw.
  bool applyClip();
  int sdlBlendMode(BlendMode mode) const;

  SDL_Renderer* renderer_;
  TextureCache textures_;
  int screenMode_;
  bool screenSupported_;
  struct Clip {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Clip&) const = default;
  };
  // What the renderer was last told; unknown at the start of a frame.
  std::optional<Clip> appliedClip_;
  bool reportedFailure_ = false;
};

}  // namespace platform

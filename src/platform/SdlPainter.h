#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/BlurLayer.h"
#include "platform/Painter.h"
#include "platform/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Draws quads through an SDL renderer, accelerated or software. Bitmaps become textures on
// their first draw and stay cached while they are drawn. A blurred object is drawn into an
// offscreen picture at a coarser resolution, blurred there and drawn back smoothed.
class SdlPainter : public Painter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);

  void drawQuad(const QuadVertex (&corners)[4], const Bitmap* bitmap) override;
  void clear(std::uint32_t rgb, double alpha) override;

  // Call around each frame: the renderer's clip may have been changed by others in between, and
  // textures of bitmaps and blurs no longer drawn are freed at the end.
  void beginFrame();
  void endFrame();
  // Drops the textures and the offscreen pictures of blurs, to be made again when next needed;
  // for a renderer whose targets or device were reset.
  void renderReset();

  // Whether Screen has a blend mode of its own here; the software renderer draws it as Add.
  bool hasScreenBlend() const { return screenSupported_; }
  std::size_t cachedTextures() const { return textures_.size(); }
  std::size_t offscreenTextures() const;
  SDL_Renderer* renderer() const { return renderer_; }

 protected:
  bool drawBlurred(const DisplayObject& object, const BlurFilter& blur) override;
  void drawPixelTile(const QuadVertex (&corners)[4], const Bitmap* bitmap) override;

 private:
  // How a blur covers one axis of the target: its picture has `count` pixels of `scale` target
  // pixels each, from target pixel `start`; the box is `radius` of those pixels, and the blur
  // spreads `margin` target pixels beyond what it blurs.
  struct BlurAxis {
    int scale = 1;
    double radius = 0;
    int margin = 0;
    int start = 0;
    int count = 0;
    // Covers `low`..`high` with whole pixels on a grid through `anchor`; false when empty.
    bool cover(double low, double high, double anchor);
  };
  struct BlurArea {
    BlurAxis across, down;
  };

  void drawCorners(const QuadVertex (&corners)[4], SDL_Texture* texture, double textureWidth,
                   double textureHeight);
  // False when the clip leaves nothing to draw.
  bool applyClip();
  int sdlBlendMode(BlendMode mode) const;
  // `coarseness` is how many target pixels one pixel of the picture being drawn on stands for.
  static BlurAxis blurAxis(double strength, int coarseness);
  // Empty when nothing of the blurred object can show.
  std::optional<BlurArea> blurArea(const DisplayObject& object, const BlurFilter& blur) const;
  // The pixels of the picture being drawn on.
  Rectangle targetArea() const;
  BlurLayer& layerAt(std::size_t depth);
  void renderOffscreen(const DisplayObject& object, const BlurArea& area);
  void drawPicture(SDL_Texture* picture, const BlurLayer& layer, const BlurArea& area);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  int screenMode_;
  bool screenSupported_;
  bool software_;
  struct Clip {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Clip&) const = default;
  };
  // What the renderer was last told; unknown at the start of a frame.
  std::optional<Clip> appliedClip_;
  bool reportedFailure_ = false;
  // One per level of blurs drawn inside blurs; `depth_` of them are being drawn into.
  std::vector<std::unique_ptr<BlurLayer>> layers_;
  std::size_t depth_ = 0;
  // Target pixels per pixel of the picture being drawn on, one per axis.
  int coarseX_ = 1, coarseY_ = 1;
};

}  // namespace platform

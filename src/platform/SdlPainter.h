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
// offscreen picture at a coarser resolution, blurred there and drawn back smoothed. The blurred
// picture is kept: it is made again when the object moves or changes size on the target at once,
// and when what it shows has changed, which is looked at every kRecheckFrames frames.
class SdlPainter : public Painter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);

  void drawQuad(const QuadVertex (&corners)[4], const Bitmap* bitmap) override;
  void clear(std::uint32_t rgb, double alpha) override;

  // Call around each frame: the renderer's clip may have been changed by others in between, and
  // textures of bitmaps and blurs no longer drawn are freed at the end.
  void beginFrame();
  void endFrame();
  // Uploads the pictures loaded as rereadable since the last call (Bitmap::takeLoaded), so that
  // they drop their pixels now.
  void takeInLoaded();
  // Drops the textures and the offscreen pictures of blurs, to be made again when next needed;
  // for a renderer whose targets or device were reset.
  void renderReset();

  // Whether Screen has a blend mode of its own here; the software renderer draws it as Add.
  bool hasScreenBlend() const { return screenSupported_; }
  std::size_t cachedTextures() const { return textures_.size(); }
  std::size_t offscreenTextures() const;
  // Blurred pictures made so far, afresh rather than taken from the last frames.
  std::uint64_t blursMade() const { return blursMade_; }

  // Under a blur a change shows only as a slow smear, so a picture whose content keeps changing
  // is made again at most this often, about ten times a second.
  static constexpr int kRecheckFrames = 3;
  SDL_Renderer* renderer() const { return renderer_; }

 protected:
  bool drawBlurred(const DisplayObject& object, const BlurFilter& blur) override;
  void drawPixelTile(const QuadVertex (&corners)[4], const Bitmap* bitmap) override;
  // The pixels of the picture being drawn on.
  Rectangle targetArea() const override;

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
    bool operator==(const BlurAxis&) const = default;
  };
  struct BlurArea {
    BlurAxis across, down;
    bool operator==(const BlurArea&) const = default;
  };
  // The blurred picture of one object drawn straight onto the window, kept between frames.
  struct KeptBlur {
    std::weak_ptr<const DisplayObject> owner;
    std::unique_ptr<BlurLayer> layer;
    // Null until made, and after a failure.
    SDL_Texture* picture = nullptr;
    // Where it was made for, and a sum of what it shows.
    Matrix matrix;
    BlurArea area;
    std::uint64_t signature = 0;
    // Frames since it was last made or found current.
    int age = 0;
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
  BlurLayer& layerAt(std::size_t depth);
  // The kept picture of an object; null for one that no shared pointer holds.
  KeptBlur* keptFor(const DisplayObject& object);
  // Draws the object blurred into `layer` and answers the picture, or null.
  SDL_Texture* blurInto(BlurLayer& layer, const DisplayObject& object, const BlurArea& area);
  // The state an object's own drawing begins in when drawn into a blur's picture.
  RenderState offscreenState(const BlurArea& area) const;
  std::uint64_t signatureOf(const DisplayObject& object, const BlurArea& area) const;
  void renderOffscreen(const DisplayObject& object, const BlurArea& area, const BlurLayer& layer);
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
  // The renderer's output, asked once a frame.
  mutable std::optional<Rectangle> output_;
  // One per level of blurs drawn inside blurs, and for objects that cannot be kept.
  std::vector<std::unique_ptr<BlurLayer>> layers_;
  std::vector<KeptBlur> kept_;
  // The layers being drawn into, outermost first.
  std::vector<const BlurLayer*> drawingInto_;
  std::uint64_t blursMade_ = 0;
  // Target pixels per pixel of the picture being drawn on, one per axis.
  int coarseX_ = 1, coarseY_ = 1;
};

}  // namespace platform

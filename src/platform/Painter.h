#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class Bitmap;
class BlurFilter;
class DisplayObject;

// How a drawing is combined with what lies under it. Auto takes the parent's mode.
enum class BlendMode { Auto, None, Normal, Add, Multiply, Screen };

struct RenderState {
  Matrix matrix;  // object space to target pixels
  double alpha = 1;
  BlendMode blendMode = BlendMode::Normal;
  bool clipped = false;
  Rectangle clip;  // in target pixels, when `clipped`
};

// One corner of a quad, in the drawing object's own space; u and v are pixels of the bitmap.
struct QuadVertex {
  double x = 0, y = 0;
  double u = 0, v = 0;
  std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB, multiplied with the bitmap
  double alpha = 1;
};

// Draws a display tree onto one target. Display objects push their transform, alpha, blend
// mode and clip on the state stack and ask for quads; implementations turn quads into pixels.
class Painter {
 public:
  virtual ~Painter() = default;

  RenderState& state() { return stack_.back(); }
  const RenderState& state() const { return stack_.back(); }
  void pushState() { stack_.push_back(stack_.back()); }
  void popState() {
    if (stack_.size() > 1) stack_.pop_back();
  }
  // Enters a child: its transform is applied first, then the parent's; alpha multiplies.
  void enter(const Matrix& local, double alpha, BlendMode mode) {
    pushState();
    RenderState& s = state();
    s.matrix = local.concatenated(s.matrix);
    s.alpha *= alpha;
    if (mode != BlendMode::Auto) s.blendMode = mode;
  }
  // Narrows drawing to a rectangle of the current object space (axis-aligned after transform).
  void clipTo(const Rectangle& local);
  // Draws an object as its parent would: with its transform, alpha, blend mode, clip and filter.
  void drawObject(const DisplayObject& object);

  // Corners in the order top-left, top-right, bottom-left, bottom-right; no bitmap fills with
  // the vertex colours.
  virtual void drawQuad(const QuadVertex (&corners)[4], const Bitmap* bitmap) = 0;
  // Fills the whole target, ignoring the state.
  virtual void clear(std::uint32_t rgb, double alpha) = 0;
  // One of many quads laid edge to edge, as the ground's tiles are. Under a transform that only
  // scales and moves, its corners go to whole target pixels, so that neighbours share their edges
  // at every scale and offset; under any other it is drawn as it stands.
  void drawTile(const QuadVertex (&corners)[4], const Bitmap* bitmap);

  // The part of the current object space that can show: the target, narrowed by the clip, taken
  // back through the transform and grown by a target pixel on every side, so that snapping to
  // pixels and smoothing never lose an edge. Whatever lies wholly outside it can be skipped.
  Rectangle visibleLocalArea() const;
  // Whether a rectangle of the current object space can show any of itself; one that only
  // touches the visible area counts.
  bool reaches(const Rectangle& local) const;
  // The box around the corners, in the space they are given in.
  static Rectangle cornerBounds(const QuadVertex (&corners)[4]);
  static bool touches(const Rectangle& a, const Rectangle& b) {
    return a.right() >= b.x && a.x <= b.right() && a.bottom() >= b.y && a.y <= b.bottom();
  }

  int drawCount() const { return drawCount_; }
  void resetDrawCount() { drawCount_ = 0; }

 protected:
  void countDraw() { ++drawCount_; }
  // The pixels of the picture being drawn on; boundless for a painter that draws nowhere.
  virtual Rectangle targetArea() const {
    return {-kBoundless, -kBoundless, 2 * kBoundless, 2 * kBoundless};
  }
  // The target pixels drawing can reach: the target, narrowed by the clip.
  Rectangle visibleArea() const;
  static constexpr double kBoundless = 1e15;
  // Draws the object, whose transform the state already holds, blurred. False leaves it to be
  // drawn sharp, which is all a painter without offscreen pictures can do.
  virtual bool drawBlurred(const DisplayObject& object, const BlurFilter& blur) { return false; }
  // A tile whose corners lie on whole target pixels, under the identity transform.
  virtual void drawPixelTile(const QuadVertex (&corners)[4], const Bitmap* bitmap) {
    drawQuad(corners, bitmap);
  }

 private:
  std::vector<RenderState> stack_{RenderState{}};
  int drawCount_ = 0;
};

}  // namespace platform

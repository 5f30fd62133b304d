/*
 * Holds the drawing steps that do not depend on how pixels are made. Drawing an object pushes a
 * state derived from its parent's, narrows the clip, renders and pops, so siblings start from the
 * same state. The visibility queries weigh the current transform and clip against the target area.
 */
#include "platform/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/BlurFilter.h"
#include "platform/DisplayObject.h"

namespace platform {

void Painter::clipTo(const Rectangle& local) {
  RenderState& s = state();
  const Rectangle area = s.matrix.transform(local);
  s.clip = s.clipped ? s.clip.intersection(area) : area;
  s.clipped = true;
}

void Painter::drawObject(const DisplayObject& object) {
  enter(object.transformationMatrix(), object.alpha(), object.blendMode());
  if (object.clipRect()) clipTo(*object.clipRect());
  if (!state().clipped || !state().clip.isEmpty()) {
    const auto* blur = dynamic_cast<const BlurFilter*>(object.filter().get());
    // When drawBlurred returns false this has to fall through to render, or the object would not
    // be drawn.
    if (!blur || !blur->blurs() || !drawBlurred(object, *blur)) object.render(*this);
  }
  popState();
}

void Painter::drawTile(const QuadVertex (&corners)[4], const Bitmap* bitmap) {
  const Matrix m = state().matrix;
  if (m.b != 0 || m.c != 0) return drawQuad(corners, bitmap);
  // A shared edge is the same number on both sides, so it rounds to the same pixel.
  QuadVertex snapped[4];
  for (int i = 0; i < 4; ++i) {
    snapped[i] = corners[i];
    // With a scale of 1.5 and no offset, an edge at 3 lands on 4.5 and rounds to 5 for both tiles.
    snapped[i].x = std::round(m.a * corners[i].x + m.tx);
    snapped[i].y = std::round(m.d * corners[i].y + m.ty);
  }
  // The corners are in target pixels by now, so the transform must not be applied again; alpha,
  // blend mode and clip stay in force.
  state().matrix = Matrix::identity();
  drawPixelTile(snapped, bitmap);
  state().matrix = m;
}

Rectangle Painter::cornerBounds(const QuadVertex (&corners)[4]) {
  return boundsOf(corners);
}

Rectangle Painter::visibleArea() const {
  const RenderState& s = state();
  return s.clipped ? s.clip.intersection(targetArea()) : targetArea();
}

Rectangle Painter::visibleLocalArea() const {
  const Rectangle visible = visibleArea();
  // Tested before growing, since the added pixels would give an empty area a size.
  if (visible.isEmpty()) return {};
  const Matrix& m = state().matrix;
  // A transform that flattens the space to a line or a point has no inverse.
  if (m.a * m.d - m.b * m.c == 0) return {};
  return m.inverted().transform(
      Rectangle{visible.x - 1, visible.y - 1, visible.width + 2, visible.height + 2});
}

bool Painter::reaches(const Rectangle& local) const {
  const Rectangle visible = visibleArea();
  if (visible.isEmpty()) return false;
  return touches(state().matrix.transform(local),
                 {visible.x - 1, visible.y - 1, visible.width + 2, visible.height + 2});
}

}  // namespace platform

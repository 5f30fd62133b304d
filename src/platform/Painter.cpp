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
    if (!blur || !blur->blurs() || !drawBlurred(object, *blur)) object.render(*this);
  }
  popState();
}

void Painter::drawTile(const QuadVertex (&corners)[4], const Bitmap* bitmap) {
  const Matrix& m = state().matrix;
  if (m.b != 0 || m.c != 0) return drawQuad(corners, bitmap);
  // A shared edge is the same number on both sides, so it rounds to the same pixel.
  QuadVertex snapped[4];
  for (int i = 0; i < 4; ++i) {
    const Point p = m.transform(corners[i].x, corners[i].y);
    snapped[i] = corners[i];
    snapped[i].x = std::round(p.x);
    snapped[i].y = std::round(p.y);
  }
  pushState();
  state().matrix = Matrix::identity();
  drawPixelTile(snapped, bitmap);
  popState();
}

}  // namespace platform

#include "platform/Painter.h"

#include <algorithm>

#include "platform/BlurFilter.h"
#include "platform/DisplayObject.h"

namespace platform {

void Painter::clipTo(const Rectangle& local) {
  RenderState& s = state();
  const Rectangle area = boxAfter(s.matrix, local);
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

Rectangle Painter::boxAfter(const Matrix& m, const Rectangle& r) {
  const Point p[4] = {m.transform(r.x, r.y), m.transform(r.right(), r.y),
                      m.transform(r.x, r.bottom()), m.transform(r.right(), r.bottom())};
  double l = p[0].x, t = p[0].y, right = p[0].x, b = p[0].y;
  for (const Point& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    right = std::max(right, q.x);
    b = std::max(b, q.y);
  }
  return {l, t, right - l, b - t};
}

}  // namespace platform

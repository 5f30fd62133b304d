#include "platform/Painter.h"

#include <algorithm>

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

}  // namespace platform

/*
 * Measures the items first, then places them in a second pass, because alignment along the axis
 * needs the total length beforehand. Both orientations share one calculation: sizes, paddings and
 * shares are mapped to "along" and "across" at the start and mapped back when placing and
 * returning.
 */
#include "platform/LinearLayout.h"

#include <algorithm>

#include "platform/DisplayObject.h"

namespace platform {

Point LinearLayout::arrange(const std::vector<DisplayObject*>& items, double viewWidth,
                            double viewHeight) const {
  const bool vertical = axis_ == Axis::Vertical;
  std::vector<Rectangle> bounds;
  double along = 0, across = 0;
  for (DisplayObject* item : items) {
    bounds.push_back(boundsOf(*item));
    along += vertical ? bounds.back().height : bounds.back().width;
    across = std::max(across, vertical ? bounds.back().width : bounds.back().height);
  }
  // The test also keeps the unsigned size() - 1 from wrapping round on an empty list.
  if (!items.empty()) along += gap() * static_cast<double>(items.size() - 1);
  const double padStart = vertical ? paddingTop() : paddingLeft();
  const double padEnd = vertical ? paddingBottom() : paddingRight();
  const double padCrossStart = vertical ? paddingLeft() : paddingTop();
  const double padCrossEnd = vertical ? paddingRight() : paddingBottom();
  const double viewAlong = vertical ? viewHeight : viewWidth;
  const double viewAcross = vertical ? viewWidth : viewHeight;
  const double alongShare = vertical ? verticalShare() : horizontalShare();
  const double acrossShare = vertical ? horizontalShare() : verticalShare();

  const double contentAlong = padStart + along + padEnd;
  const double contentAcross = padCrossStart + across + padCrossEnd;
  // Never negative, so content larger than the view, or a view of 0, starts at the padding. With a
  // view of 100, paddings of 10 and content of 75, the room is 25 and centring starts at 10 + 12.5
  // = 22.5.
  const double room = std::max(0.0, viewAlong - contentAlong);
  const double crossRoom = std::max(across, viewAcross - padCrossStart - padCrossEnd);
  double position = padStart + room * alongShare;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Rectangle& b = bounds[i];
    const double size = vertical ? b.height : b.width;
    const double cross =
        padCrossStart + (crossRoom - (vertical ? b.width : b.height)) * acrossShare;
    if (vertical)
      place(*items[i], b, cross, position);
    else
      place(*items[i], b, position, cross);
    position += size + gap();
  }
  return vertical ? Point{contentAcross, contentAlong} : Point{contentAlong, contentAcross};
}

}  // namespace platform

/*
 * Splits measured items into rows, then places them row by row. `arrange` measures the items,
 * `rowsOf` cuts their indexes into half-open ranges [begin, end), and `place` gets the final
 * position of each item. The size returned covers the widest row, the rows' heights with their
 * gaps, and the padding.
 */
#include "platform/FlowLayout.h"

#include <algorithm>

#include "platform/DisplayObject.h"

namespace platform {

std::vector<FlowLayout::Row> FlowLayout::rowsOf(const std::vector<Rectangle>& bounds,
                                                double viewWidth) const {
  const double limit = viewWidth - paddingLeft() - paddingRight();
  std::vector<Row> rows;
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const Rectangle& b = bounds[i];
    if (!rows.empty()) {
      Row& row = rows.back();
      // A row keeps its first item whatever its width, so no row is empty. With a limit of 100 and
      // a gap of 10, widths 40 and 50 just fit together.
      if (viewWidth <= 0 || row.width + gap() + b.width <= limit) {
        row.end = i + 1;
        row.width += gap() + b.width;
        row.height = std::max(row.height, b.height);
        continue;
      }
    }
    rows.push_back({i, i + 1, b.width, b.height});
  }
  return rows;
}

Point FlowLayout::arrange(const std::vector<DisplayObject*>& items, double viewWidth,
                          double viewHeight) const {
  std::vector<Rectangle> bounds;
  for (DisplayObject* item : items) bounds.push_back(boundsOf(*item));
  const std::vector<Row> rows = rowsOf(bounds, viewWidth);
  double widest = 0;
  for (const Row& row : rows) widest = std::max(widest, row.width);
  // Never less than the widest row, so the space shared out below is not negative.
  const double room = std::max(widest, viewWidth - paddingLeft() - paddingRight());
  double top = paddingTop();
  for (const Row& row : rows) {
    double x = paddingLeft() + (room - row.width) * horizontalShare();
    for (std::size_t i = row.begin; i < row.end; ++i) {
      place(*items[i], bounds[i], x, top + (row.height - bounds[i].height) * verticalShare());
      x += bounds[i].width + gap();
    }
    top += row.height + verticalGap_;
  }
  // The loop also adds a gap after the last row.
  if (!rows.empty()) top -= verticalGap_;
  return {paddingLeft() + widest + paddingRight(), top + paddingBottom()};
}

}  // namespace platform

#pragma once

#include "platform/Layout.h"

namespace platform {

// Items left to right, `gap` apart, in rows that wrap before an item would pass the view's
// right padding (a view width of 0 never wraps); rows are `verticalGap` apart. Each row is
// aligned within the view by the horizontal alignment, and its items within the row's height
// by the vertical one.
class FlowLayout : public Layout {
 public:
  double verticalGap() const { return verticalGap_; }
  void setVerticalGap(double gap) { verticalGap_ = gap; }

  Point arrange(const std::vector<DisplayObject*>& items, double viewWidth,
                double viewHeight) const override;

 private:
  struct Row {
    std::size_t begin, end;
    double width, height;
  };

  std::vector<Row> rowsOf(const std::vector<Rectangle>& bounds, double viewWidth) const;

  double verticalGap_ = 0;
};

}  // namespace platform

#pragma once

#include <memory>

#include "platform/DisplayObjectContainer.h"
#include "platform/Layout.h"

namespace platform {

// A container whose children its layout places: again whenever a child is added or removed,
// the layout or the view size is set, and on validate() (after a child changed its size or a
// layout setting changed).
class LayoutGroup : public DisplayObjectContainer {
 public:
  LayoutGroup();

  const std::shared_ptr<Layout>& layout() const { return layout_; }
  void setLayout(std::shared_ptr<Layout> layout);
  // The room the layout aligns and wraps within; 0 means as large as the content.
  double viewWidth() const { return viewWidth_; }
  double viewHeight() const { return viewHeight_; }
  void setViewSize(double width, double height);
  // The size of the laid-out content, paddings included.
  Point contentSize() const { return contentSize_; }

  void validate() { arrange(nullptr); }
  const char* typeName() const override { return "LayoutGroup"; }

 private:
  void arrange(const DisplayObject* leaving);
  void onChildEvent(Event& event, bool leaving);

  std::shared_ptr<Layout> layout_;
  double viewWidth_ = 0;
  double viewHeight_ = 0;
  Point contentSize_;
};

}  // namespace platform

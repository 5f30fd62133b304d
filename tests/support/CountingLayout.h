#pragma once

#include <vector>

#include "platform/VerticalLayout.h"

// A vertical layout that counts how often it lays its container out.
class CountingLayout : public platform::VerticalLayout {
 public:
  platform::Point arrange(const std::vector<platform::DisplayObject*>& items, double viewWidth,
                          double viewHeight) const override {
    ++layouts;
    return VerticalLayout::arrange(items, viewWidth, viewHeight);
  }

  mutable int layouts = 0;
};

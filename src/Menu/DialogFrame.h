#pragma once

#include <memory>
#include <vector>

#include "platform/DisplayObjectContainer.h"
#include "platform/Image.h"
#include "platform/Texture.h"

// The dialogs' frame: one corner picture drawn four times, mirrored into each corner of a
// `width` x `height` window.
class DialogFrame {
 public:
  // Adds the four quarters to `window` and returns them, so the window can let them go later.
  static std::vector<std::shared_ptr<platform::Image>> Add(platform::DisplayObjectContainer& window,
                                                           const platform::Texture& corner,
                                                           double width, double height);
};

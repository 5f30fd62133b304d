#pragma once

#include "platform/DisplayObjectContainer.h"

namespace platform {

// A plain group of display objects.
class Sprite : public DisplayObjectContainer {
 public:
  const char* typeName() const override { return "Sprite"; }
};

}  // namespace platform

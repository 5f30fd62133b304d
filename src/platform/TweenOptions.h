#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Transitions.h"

namespace platform {

// Everything Juggler::tween sets up on the tween it makes, written with designated initializers:
// `juggler.tween(&panel, 0.5, {.properties = {{"scaleX", 1}}, .transition = "easeOutBounce"})`.
struct TweenOptions {
  // Property names with their end values, written in this order.
  std::vector<std::pair<std::string, double>> properties = {};
  std::string transition = Transitions::LINEAR;
  double delay = 0;
  int repeatCount = 1;
  double repeatDelay = 0;
  bool reverse = false;
  bool roundToInt = false;
  std::function<void()> onStart = nullptr;
  std::function<void()> onUpdate = nullptr;
  std::function<void()> onRepeat = nullptr;
  std::function<void()> onComplete = nullptr;
};

}  // namespace platform

#pragma once

#include <functional>
#include <vector>

namespace platform {

// Work that must wait until nothing of the current frame is on the call stack any more, such as
// freeing a window inside its own button handler. The frame loop runs it after the enter-frame
// step.
class DeferredQueue {
 public:
  static void post(std::function<void()> work);
  // Runs everything posted so far, and what that posts in turn, in posting order.
  static void run();
  static std::size_t pending();

 private:
  static std::vector<std::function<void()>>& queue();
};

}  // namespace platform

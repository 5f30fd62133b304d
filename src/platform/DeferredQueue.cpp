/*
 * Collects posted functions in one process-wide list and runs them in batches until the list stays
 * empty.
 */
#include "platform/DeferredQueue.h"

#include <utility>

namespace platform {

std::vector<std::function<void()>>& DeferredQueue::queue() {
  static std::vector<std::function<void()>> q;
  return q;
}

void DeferredQueue::post(std::function<void()> work) {
  queue().push_back(std::move(work));
}

void DeferredQueue::run() {
  while (!queue().empty()) {
    // Swapping the list out first lets work post more without disturbing the loop below.
    std::vector<std::function<void()>> batch = std::exchange(queue(), {});
    for (auto& work : batch) work();
  }
}

std::size_t DeferredQueue::pending() {
  return queue().size();
}

}  // namespace platform

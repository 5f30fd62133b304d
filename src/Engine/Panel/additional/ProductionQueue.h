#pragma once

// The production queues of the buildings. For now only the world's per-frame step.
class ProductionQueue {
 public:
  static void UpdateQueue() {}
};

#pragma once

class myUnit;

// The production queues of the buildings. For now only the world's per-frame step and the end of
// a building's queue.
class ProductionQueue {
 public:
  static void UpdateQueue() {}
  // The mission is over: every queue is forgotten, nothing is refunded.
  static void Clear() {}
  // The building is lost: its queue is cancelled with the refund of its head and dropped.
  static void RemoveBuilding(myUnit* building) {}
};

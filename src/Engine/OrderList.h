#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Engine/Order.h"

// The pending orders of one map object: seven slots, at most one order per code, so a new order
// of a queued code replaces the old one. Slots hold copies of the orders; nothing here allocates.
// Positions are 0 to 6.
class OrderList {
 public:
  static constexpr int SlotCount = 7;

  // Replaces a queued order of the same code, else takes the lowest free slot; an order that
  // finds all seven slots taken is dropped. `NOTHING` is no order and is ignored.
  void AddOrder(const Order& order);
  // Local steps (path nodes, detours) go in by the same rule.
  void InsertOrder(const Order& order) { AddOrder(order); }
  // A restored order goes back into the slot it was saved from; a position outside 0..6 drops
  // it.
  void PutOrder(int position, const Order& order);
  void RemoveOrder(int32_t type);
  // A position outside 0..6 changes nothing.
  void RemoveOrderByIndex(int position);
  void RemoveAllOrders();

  // A copy of the order in a slot; none for a free slot or a position outside 0..6. Changing
  // the copy changes nothing here: to change a queued order, queue a new one of its code.
  std::optional<Order> GetOrder(int position) const;
  bool OrderExist(int32_t type) const;
  // One past the highest occupied position (0 when empty): the stretch a walk must visit, which
  // counts the free slots below the last order.
  int ArrayLength() const;
  // The number of queued orders.
  int RealOrderLength() const;

  // One tick's walk: `run(Order&)` is called with a copy of each order in slot order, over the
  // positions in use when the walk began, and answers whether the order stays queued. An order
  // queued during the walk runs in the same walk when it lands in a later position within that
  // stretch. A finished order's slot is freed only if it still holds the order that ran, so a
  // handler that queues a new order of its own code and finishes does not lose the new one.
  template <class Run>
  void RunOrders(Run&& run);

 private:
  struct Slot {
    Order order;
    // Changes with every order stored, so a walk can tell its order from a newer one.
    uint32_t stamp = 0;

    bool free() const { return order._type == Order::NOTHING; }
  };

  // One bit per code modulo 64; a clear bit means no queued order of any code on it, so most
  // lookups end without a walk.
  static uint64_t bitOf(int32_t type) { return uint64_t{1} << (static_cast<uint32_t>(type) & 63); }
  void refreshMask();

  std::array<Slot, SlotCount> slots_{};
  uint32_t lastStamp_ = 0;
  uint64_t mask_ = 0;
  // One bit per occupied slot, so the length is known without reading the slots.
  uint8_t used_ = 0;
};

template <class Run>
void OrderList::RunOrders(Run&& run) {
  const int length = ArrayLength();
  for (int i = 0; i < length; ++i) {
    if (slots_[i].free()) continue;
    const uint32_t stamp = slots_[i].stamp;
    Order order = slots_[i].order;
    if (!run(order) && slots_[i].stamp == stamp) RemoveOrderByIndex(i);
  }
}

/*
 * Stores the orders in their slots and keeps two summaries beside them, mask_ for the codes and
 * used_ for the positions. A change to a slot's order has to end with both brought up to date,
 * because OrderExist, RemoveOrder and ArrayLength rely on them.
 */
#include "Engine/OrderList.h"

#include <bit>

void OrderList::AddOrder(const Order& order) {
  if (order._type == Order::NOTHING) return;
  // The new order then takes the lowest free slot, which may differ from the old one: a code
  // queued at 3 moves to 0 when 0 is free.
  RemoveOrder(order._type);
  for (int i = 0; i < SlotCount; ++i) {
    Slot& slot = slots_[i];
    if (!slot.free()) continue;
    slot.order = order;
    slot.stamp = ++lastStamp_;
    mask_ |= bitOf(order._type);
    used_ |= static_cast<uint8_t>(1u << i);
    return;
  }
}

void OrderList::PutOrder(int position, const Order& order) {
  if (position < 0 || position >= SlotCount || order._type == Order::NOTHING) return;
  RemoveOrder(order._type);
  slots_[position].order = order;
  slots_[position].stamp = ++lastStamp_;
  refreshMask();
}

void OrderList::RemoveOrder(int32_t type) {
  if (type == Order::NOTHING || !(mask_ & bitOf(type))) return;
  for (Slot& slot : slots_) {
    if (slot.order._type == type) slot.order = Order();
  }
  // Codes share bits, 2 and 66 for instance, so a bit cannot just be cleared with its order.
  refreshMask();
}

void OrderList::RemoveOrderByIndex(int position) {
  if (position < 0 || position >= SlotCount) return;
  slots_[position].order = Order();
  refreshMask();
}

void OrderList::RemoveAllOrders() {
  for (Slot& slot : slots_) slot.order = Order();
  mask_ = 0;
  used_ = 0;
}

std::optional<Order> OrderList::GetOrder(int position) const {
  if (position < 0 || position >= SlotCount || slots_[position].free()) return std::nullopt;
  return slots_[position].order;
}

bool OrderList::OrderExist(int32_t type) const {
  if (type == Order::NOTHING || !(mask_ & bitOf(type))) return false;
  for (const Slot& slot : slots_) {
    if (slot.order._type == type) return true;
  }
  return false;
}

int OrderList::ArrayLength() const {
  // Slots 0 and 3 taken give binary 1001, so 4.
  return std::bit_width(used_);
}

int OrderList::RealOrderLength() const {
  int count = 0;
  for (const Slot& slot : slots_) count += slot.free() ? 0 : 1;
  return count;
}

void OrderList::refreshMask() {
  mask_ = 0;
  used_ = 0;
  for (int i = 0; i < SlotCount; ++i) {
    if (slots_[i].free()) continue;
    mask_ |= bitOf(slots_[i].order._type);
    used_ |= static_cast<uint8_t>(1u << i);
  }
}

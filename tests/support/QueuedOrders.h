#pragma once

#include <cstdint>
#include <optional>

#include "Engine/Order.h"
#include "Engine/OrderList.h"
#include "Engine/myUnit.h"

// The queued order of a code on a unit, and the unit it names, as the tests look them up.
inline std::optional<Order> orderOf(const myUnit& unit, int32_t code) {
  for (int slot = 0; slot < OrderList::SlotCount; ++slot) {
    std::optional<Order> order = unit.orderList.GetOrder(slot);
    if (order && order->_type == code) return order;
  }
  return std::nullopt;
}

inline const myUnit* targetOf(const myUnit& unit, int32_t code = Order::FIRE) {
  std::optional<Order> order = orderOf(unit, code);
  return order ? order->_atom.get() : nullptr;
}

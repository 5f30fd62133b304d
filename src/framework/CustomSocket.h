#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Order.h"

class myUnit;

// The one connection to the game server. For now only its sending side for unit orders: each
// order is kept with what its frame would carry of the unit, so that the frames can be checked
// before the connection itself exists.
class CustomSocket {
 public:
  // One order as it left, with the unit's index, side and type code at the time (0, 0 and 0
  // without a unit).
  struct SentOrder {
    Order order;
    int32_t unitIndex = 0;
    int32_t side = 0;
    int32_t unitType = 0;
  };

  // Made on first use.
  static CustomSocket& getInstance();

  // `unit` may be null for orders that concern no unit.
  void SendOrder(const Order& order, const myUnit* unit);
  // A request that the server create a unit of type `typ` for side `idc` at (x, y); kept with the
  // order code and the point, no unit index.
  void SendCustomOrder(int32_t orderType, int32_t typ, int32_t x, int32_t y, int32_t idc);

  // Tells the server that this client knows no unit of that index.
  void SendDeadOrder(int32_t index) { missing_.push_back(index); }

  const std::vector<SentOrder>& sentOrders() const { return sent_; }
  // The indexes reported as unknown, in order.
  const std::vector<int32_t>& missingUnits() const { return missing_; }
  void clearSentOrders() {
    sent_.clear();
    missing_.clear();
  }

 private:
  std::vector<SentOrder> sent_;
  std::vector<int32_t> missing_;
};

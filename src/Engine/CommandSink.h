#pragma once

#include <cstdint>

class Order;
class myUnit;

// Where the world hands the local player's outgoing commands. The interface layer sets one that
// sends them to the game server; a world without one (tests, the tools) sends nothing, as an
// offline game never reaches the server.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  // An order of `unit` (none for orders that concern no unit).
  virtual void SendOrder(const Order& order, const myUnit* unit) {}
  // A request that the server create a unit of type `type` for `side` at (x, y).
  virtual void SendCustomOrder(int32_t orderType, int32_t type, int32_t x, int32_t y,
                               int32_t side) {}
  // This client knows no unit of that index.
  virtual void SendDeadOrder(int32_t index) {}
};

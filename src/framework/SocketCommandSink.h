#pragma once

#include "Engine/CommandSink.h"

// The world's outgoing commands sent to the game server: the one place where game orders reach
// the socket. It holds nothing, so every world of the game can share the one instance.
class SocketCommandSink : public CommandSink {
 public:
  static SocketCommandSink& shared();

  void SendOrder(const Order& order, const myUnit* unit) override;
  void SendCustomOrder(int32_t orderType, int32_t type, int32_t x, int32_t y,
                       int32_t side) override;
  void SendDeadOrder(int32_t index) override;
};

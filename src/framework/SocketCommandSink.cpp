/*
 * Forwards each order unchanged to the single CustomSocket, which is looked up again on every
 * call, so the sink keeps no connection or queue of its own.
 */
#include "framework/SocketCommandSink.h"

#include "framework/CustomSocket.h"

SocketCommandSink& SocketCommandSink::shared() {
  static SocketCommandSink sink;
  return sink;
}

void SocketCommandSink::SendOrder(const Order& order, const myUnit* unit) {
  CustomSocket::getInstance().SendOrder(order, unit);
}

void SocketCommandSink::SendCustomOrder(int32_t orderType, int32_t type, int32_t x, int32_t y,
                                        int32_t side) {
  CustomSocket::getInstance().SendCustomOrder(orderType, type, x, y, side);
}

void SocketCommandSink::SendDeadOrder(int32_t index) {
  CustomSocket::getInstance().SendDeadOrder(index);
}

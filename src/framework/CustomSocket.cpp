#include "framework/CustomSocket.h"

#include "Engine/myUnit.h"

CustomSocket& CustomSocket::getInstance() {
  static CustomSocket instance;
  return instance;
}

void CustomSocket::SendOrder(const Order& order, const myUnit* unit) {
  SentOrder sent{order};
  if (unit) {
    sent.unitIndex = unit->ItemIndex();
    sent.side = unit->IdCommand;
    sent.unitType = unit->toString();
  }
  sent_.push_back(sent);
}

void CustomSocket::SendCustomOrder(int32_t orderType, int32_t typ, int32_t x, int32_t y,
                                   int32_t idc) {
  sent_.push_back({Order(nullptr, orderType, myPoint(x, y)), 0, idc, typ});
}

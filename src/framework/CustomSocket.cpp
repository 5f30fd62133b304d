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

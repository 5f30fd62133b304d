#pragma once

#include <cstdint>
#include <string>

class Order;
class myUnit;

// The bytes of each frame the client sends: a zero byte, the kind, then big-endian 32-bit fields.
class ClientFrames {
 public:
  // The short kind of the order's code, or the generic frame for any other code.
  static std::string order(const Order& order, const myUnit* unit);
  static std::string deadUnit(int32_t index);
  static std::string customOrder(int32_t orderType, int32_t typ, int32_t x, int32_t y, int32_t idc);
  // The length field counts UTF-16 code units, as the server expects, not the bytes that follow.
  static std::string text(const std::string& utf8, int32_t id);
};

/*
 * Turns orders, dead-unit reports, unit requests and texts into the byte strings the socket
 * writes. Each function picks a kind, chains its fields onto a Frame and takes the finished bytes.
 * For an order, the code selects the kind and the kind decides which fields follow. Fields carry
 * no tags, so the sequence of add calls is itself the wire format and cannot be rearranged on this
 * side alone.
 */
#include "framework/ClientFrames.h"

#include "Engine/Numbers.h"
#include "Engine/Order.h"
#include "Engine/myUnit.h"
#include "platform/Utf8.h"

namespace {

constexpr int32_t kNone = -1;

class Frame {
 public:
  explicit Frame(uint8_t kind) : bytes_{'\0', static_cast<char>(kind)} {}
  Frame& add(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // The highest byte goes first, so 258 is written as 00 00 01 02. A negative value keeps its
    // two's-complement bits: -1 becomes FF FF FF FF.
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<char>(bits >> shift));
    return *this;
  }
  Frame& raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  // Moves the bytes out, so a frame is finished once this has been called.
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

int32_t pointX(const Order& order) {
  // An order without a point sends 0, the same bytes as a point at the origin.
  return order._point ? saturatingInt(order._point->x) : 0;
}
int32_t pointY(const Order& order) {
  return order._point ? saturatingInt(order._point->y) : 0;
}

uint8_t shortKind(int32_t code) {
  switch (code) {
    case Order::REDEPLOY:
      return 8;
    case Order::DEPLOY:
      return 7;
    case Order::BUNKER:
      return 6;
    case Order::FIRE:
      return 5;
    case Order::DEAD:
      return 4;
    case Order::DONE:
      return 9;
    case Order::MOVE:
      return 3;
    case Order::MONEY:
      return 10;
    // Any other code travels in the generic frame, which carries the code itself as a field.
    default:
      return 1;
  }
}

// Kind 1 writes a missing unit as 0 and a missing target's type as -1; the short kinds use -1.
std::string generic(const Order& order, const myUnit* unit) {
  const myUnit* target = order._atom.get();
  // Nine fields of four bytes after the two-byte header make 38 bytes.
  return Frame(1)
      .add(unit ? unit->ItemIndex() : 0)
      .add(unit ? unit->IdCommand : 0)
      .add(order._type)
      .add(pointX(order))
      .add(pointY(order))
      .add(target ? target->ItemIndex() : 0)
      .add(unit ? unit->toString() : 0)
      .add(target ? target->toString() : kNone)
      .add(order.ticks)
      .take();
}

}  // namespace

std::string ClientFrames::order(const Order& order, const myUnit* unit) {
  const uint8_t kind = shortKind(order._type);
  const int32_t index = unit ? unit->ItemIndex() : kNone;
  const myUnit* target = order._atom.get();
  switch (kind) {
    case 1:
      return generic(order, unit);
    case 3:
    case 9:
    case 10:
      return Frame(kind).add(index).add(pointX(order)).add(pointY(order)).take();
    case 5:
    case 6:
      return Frame(kind)
          .add(index)
          .add(target ? target->ItemIndex() : kNone)
          .add(unit ? unit->IdCommand : 0)
          .take();
    // Kinds 4, 7 and 8 need nothing but the unit: six bytes in all.
    default:
      return Frame(kind).add(index).take();
  }
}

std::string ClientFrames::deadUnit(int32_t index) {
  return Frame(14).add(index).take();
}

std::string ClientFrames::customOrder(int32_t orderType, int32_t typ, int32_t x, int32_t y,
                                      int32_t idc) {
  // The side goes out before the coordinates, unlike in the parameter list.
  return Frame(22).add(orderType).add(typ).add(idc).add(x).add(y).take();
}

std::string ClientFrames::text(const std::string& utf8, int32_t id) {
  int32_t units = 0;
  // A code point above 0xFFFF takes two UTF-16 units, so one letter "a" and one emoji count as 3
  // although five UTF-8 bytes follow.
  for (uint32_t codePoint : platform::Utf8::decode(utf8)) units += codePoint > 0xFFFF ? 2 : 1;
  // The two closing zero bytes are not included in the length field.
  return Frame(2).add(id).add(units).raw(utf8).raw(std::string(2, '\0')).take();
}

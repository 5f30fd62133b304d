#include "framework/ClientFrames.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Order.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(ClientFramesTest, TextsCountUtf16UnitsAndCloseWithTwoZeros) {
  EXPECT_EQ(ClientFrames::text("", 97), bytes({0, 2, 0, 0, 0, 97, 0, 0, 0, 0, 0, 0}));
  // One character of two UTF-8 bytes: length 1, then both bytes; 12 + 2 bytes in all.
  EXPECT_EQ(ClientFrames::text("\xC3\xA9", 4),
            bytes({0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0xC3, 0xA9, 0, 0}));
  // A character beyond the basic plane takes two UTF-16 units.
  EXPECT_EQ(ClientFrames::text("\xF0\x9F\x98\x80", 4).substr(6, 4), bytes({0, 0, 0, 2}));
}

TEST(ClientFramesTest, MissingValuesFollowEachKindsConvention) {
  // The short kinds write a missing unit as -1.
  EXPECT_EQ(ClientFrames::order(Order(nullptr, Order::MOVE, myPoint(70.9, -3.9)), nullptr),
            bytes({0, 3, 255, 255, 255, 255, 0, 0, 0, 70, 255, 255, 255, 253}));
  EXPECT_EQ(ClientFrames::order(Order(nullptr, Order::DEAD), nullptr),
            bytes({0, 4, 255, 255, 255, 255}));
  // The generic frame writes it as 0, and a missing target's type as -1.
  EXPECT_EQ(ClientFrames::order(Order(nullptr, Order::SERV_ROOM_GETROOM), nullptr),
            bytes({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0x15, 0x85, 0,   0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255,  255,  255, 0, 0, 0, 0}));
}

TEST(ClientFramesTest, KindsOfTheirOwnHaveTheirSizes) {
  struct Case {
    int32_t code;
    int kind;
    std::size_t size;
  };
  for (const Case& c :
       {Case{Order::REDEPLOY, 8, 6}, Case{Order::DEPLOY, 7, 6}, Case{Order::BUNKER, 6, 14},
        Case{Order::FIRE, 5, 14}, Case{Order::DEAD, 4, 6}, Case{Order::DONE, 9, 14},
        Case{Order::MOVE, 3, 14}, Case{Order::MONEY, 10, 14}, Case{Order::UPGRADE, 1, 38}}) {
    const std::string frame = ClientFrames::order(Order(nullptr, c.code, myPoint(1, 2)), nullptr);
    EXPECT_EQ(frame.size(), c.size) << c.code;
    EXPECT_EQ(frame[1], static_cast<char>(c.kind)) << c.code;
  }
  EXPECT_EQ(ClientFrames::deadUnit(258), bytes({0, 14, 0, 0, 1, 2}));
  // The side goes before the point.
  EXPECT_EQ(ClientFrames::customOrder(5022, 7, 300, 400, 2),
            bytes({0, 22, 0, 0, 0x13, 0x9E, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 1, 0x2C, 0, 0, 1, 0x90}));
}

}  // namespace

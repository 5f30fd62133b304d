/*
 * Feeds byte streams to ServerFrameReader and compares the items it appends with the commands and
 * texts those bytes stand for. LoopbackGameServer writes most frames; the others are spelled out
 * with integers as four bytes, highest first. The split tests go through readAll, which cuts one
 * stream into equal pieces and expects nothing left waiting. An error lasts until reset, so the
 * failure tests check both the items already delivered and the refusal that follows.
 */
#include "framework/ServerFrameReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LoopbackGameServer.h"

namespace {

using Command = ServerFrameReader::Command;
using Text = ServerFrameReader::Text;
using Item = ServerFrameReader::Item;
using Server = LoopbackGameServer;

std::vector<Item> readAll(const std::string& stream, std::size_t piece) {
  ServerFrameReader reader;
  std::vector<Item> items;
  // The last substr is shortened to what remains; piece must be above zero or the loop never
  // advances.
  for (std::size_t at = 0; at < stream.size(); at += piece)
    EXPECT_TRUE(reader.feed(std::string_view(stream).substr(at, piece), items)) << reader.error();
  EXPECT_EQ(reader.pending(), 0u);
  return items;
}

TEST(ServerFrameReaderTest, TheServersFramesHaveTheirPinnedBytes) {
  // After the zero byte and kind 3 come 9, 256 and -2, so 256 is 0, 0, 1, 0 and -2 is three -1
  // bytes and a -2.
  const std::string move{0, 3, 0, 0, 0, 9, 0, 0, 1, 0, -1, -1, -1, -2};
  EXPECT_EQ(Server::move(9, 256, -2), move);
  const std::string text = Server::text(96, "ab");
  ASSERT_EQ(text.size(), 38u);
  EXPECT_EQ(text.substr(0, 12), (std::string{0, 2, 0, 0, 0, 96, 0, 0, 0, 2, 'a', 'b'}));
  EXPECT_EQ(Server::order(1, 2, 3, 4, 5, 6, 7, 8).size(), 38u);
}

// Whatever the cut, a stream gives the same commands and texts, bytes after a text included.
TEST(ServerFrameReaderTest, ASplitStreamLosesNothing) {
  // The two-byte frame of kind 22 gives no item. In the frame of kind 0 the bytes 0x13 and -0x62,
  // which is 0x9E, make code 5022; target, typeCode, side, x and y follow.
  const std::string stream = Server::order(5, 2, 90, 10, 20, 6, 7, 8) +
                             Server::text(0, "abc", true) + Server::text(96, "de") +
                             Server::move(3, -1, 40) + std::string{0, 22} +
                             std::string{0, 0, 0x13, -0x62, 0, 0, 0, 44,  0, 0, 0, 7,
                                         0, 0, 0,    2,     0, 0, 0, 100, 0, 0, 0, 50} +
                             Server::text(1002, std::string(40, 'x'));
  const std::vector<Item> expected = {
      Command{5, 2, 90, 10, 20, 6, 7, 8},
      Text{96, "abcde"},
      Command{.index = 3, .code = 2, .x = -1, .y = 40},
      Command{.side = 2, .code = 5022, .x = 100, .y = 50, .target = 44, .typeCode = 7},
      Text{1002, std::string(40, 'x')},
  };
  // 37 is one byte less than an order frame, so the first frame is completed only by the second
  // piece.
  for (std::size_t piece : {stream.size(), std::size_t{1}, std::size_t{5}, std::size_t{37}})
    EXPECT_EQ(readAll(stream, piece), expected) << piece;
}

TEST(ServerFrameReaderTest, ShortKindsNameTheirCodes) {
  const auto frame = [](uint8_t kind, std::initializer_list<int32_t> fields) {
    // Braces make a string of two bytes; parentheses would mean zero copies of the kind.
    std::string out{0, static_cast<char>(kind)};
    for (int32_t f : fields)
      out += {static_cast<char>(f >> 24), static_cast<char>(f >> 16), static_cast<char>(f >> 8),
              static_cast<char>(f)};
    return out;
  };
  // Kinds 5 and 6 carry the target before the side: 7, 8, 2 is index 7, target 8, side 2.
  EXPECT_EQ(readAll(frame(4, {7}) + frame(5, {7, 8, 2}) + frame(6, {7, -1, 3}) + frame(7, {7}) +
                        frame(8, {7}),
                    1),
            (std::vector<Item>{Command{.index = 7, .code = 66},
                               Command{.index = 7, .side = 2, .code = 3, .target = 8},
                               Command{.index = 7, .side = 3, .code = 11, .target = -1},
                               Command{.index = 7, .code = 20}, Command{.index = 7, .code = 21}}));
}

TEST(ServerFrameReaderTest, BrokenFramesAreErrorsAfterTheWholeOnes) {
  struct Case {
    std::string bytes;
    std::string error;
  };
  const std::string lengthy{0, 2, 0, 0, 0, 96, 0x7F, 0, 0, 0};
  const std::string negative{0, 99, 0, 0, 0, 1, -1, -1, -1, -1};
  for (const Case& c :
       {Case{{0, 9, 0, 0, 0, 0}, "unknown frame kind 9"}, Case{{0, 14}, "unknown frame kind 14"},
        Case{{5, 1}, "a frame starts with byte 5"}, Case{lengthy, "text frame of 2130706432 bytes"},
        Case{negative, "text frame of -1 bytes"}}) {
    ServerFrameReader reader;
    std::vector<Item> items;
    // The whole move precedes the broken bytes in one call, so its item must come out although the
    // call fails.
    EXPECT_FALSE(reader.feed(Server::move(1, 2, 3) + c.bytes, items));
    EXPECT_EQ(reader.error(), c.error);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_FALSE(reader.feed(Server::move(1, 2, 3), items)) << "stays broken";
    reader.reset();
    EXPECT_TRUE(reader.feed(Server::move(1, 2, 3), items));
  }
}

TEST(ServerFrameReaderTest, HeldContinuationTextIsCapped) {
  ServerFrameReader reader;
  std::vector<Item> items;
  const std::string chunk = Server::text(0, std::string(ServerFrameReader::kMaxText, 'y'), true);
  bool sound = true;
  // held is what was fed before this round, so the final round is the one that passes
  // kMaxHeldText.
  for (std::size_t held = 0; sound && held <= ServerFrameReader::kMaxHeldText;
       held += ServerFrameReader::kMaxText)
    sound = reader.feed(chunk, items);
  EXPECT_FALSE(sound);
  EXPECT_TRUE(items.empty());
  EXPECT_NE(reader.error().find("continued text longer"), std::string::npos);
}

}  // namespace

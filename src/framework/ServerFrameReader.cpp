/*
 * Cuts a server's byte stream into order commands and texts, however the bytes are split between
 * calls. feed appends the new bytes and calls next for one frame at a time until the data runs
 * short or a frame is wrong. An unfinished frame stays in the buffer, and an unfinished text in
 * held_, for later calls. After an error the reader refuses input until reset.
 */
#include "framework/ServerFrameReader.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kHeader = 2;

// Whole size of each order kind, header included.
std::size_t orderSize(uint8_t kind) {
  // Each size is the 2-byte header plus 4 bytes per field: 14 holds three fields, 38 holds nine. A
  // size of 0 marks an unknown kind, which next turns into an error.
  switch (kind) {
    case 1:
      return 38;
    case 3:
    case 5:
    case 6:
      return 14;
    case 4:
    case 7:
    case 8:
      return 6;
    case 22:
      return 26;
    default:
      return 0;
  }
}

ServerFrameReader::Command command(uint8_t kind, const int32_t* f) {
  switch (kind) {
    case 1:
      return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
    case 3:
      return {.index = f[0], .code = 2, .x = f[1], .y = f[2]};
    case 4:
      return {.index = f[0], .code = 66};
    case 5:
      // The fields cross over here: the second is the target and the third the side.
      return {.index = f[0], .side = f[2], .code = 3, .target = f[1]};
    case 6:
      return {.index = f[0], .side = f[2], .code = 11, .target = f[1]};
    case 7:
      return {.index = f[0], .code = 20};
    case 8:
      return {.index = f[0], .code = 21};
    default:  // 22: the new unit's index comes as the target.
      return {.side = f[3], .code = f[0], .x = f[4], .y = f[5], .target = f[1], .typeCode = f[2]};
  }
}

}  // namespace

bool ServerFrameReader::feed(std::string_view bytes, std::vector<Item>& out) {
  if (!error_.empty()) return false;
  buffer_.append(bytes);
  Step step = Step::Done;
  while (step == Step::Done && pending() >= kHeader) step = next(out);
  // Frames only move read_ forward; the used bytes are removed once, after the loop. If 20 bytes
  // hold a 14-byte frame and the start of another, 6 remain.
  buffer_.erase(0, read_);
  read_ = 0;
  return step != Step::Broken;
}

void ServerFrameReader::reset() {
  buffer_.clear();
  read_ = 0;
  // Drops a half-received text too, so it cannot join the first text after the reset.
  held_.clear();
  error_.clear();
}

// Reads four bytes, highest first: 00 00 01 2C gives 300. The cast to uint8_t keeps a byte above
// 127 from spreading its sign over the others.
int32_t ServerFrameReader::field(std::size_t at) const {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<uint8_t>(buffer_[read_ + at + i]);
  return static_cast<int32_t>(value);
}

ServerFrameReader::Step ServerFrameReader::fail(std::string why) {
  error_ = std::move(why);
  return Step::Broken;
}

ServerFrameReader::Step ServerFrameReader::next(std::vector<Item>& out) {
  const auto lead = static_cast<uint8_t>(buffer_[read_]);
  const auto kind = static_cast<uint8_t>(buffer_[read_ + 1]);
  if (lead != 0) return fail("a frame starts with byte " + std::to_string(lead));
  if (kind == 2 || kind == 99) return readText(kind, out);
  const std::size_t size = orderSize(kind);
  if (size == 0) return fail("unknown frame kind " + std::to_string(kind));
  if (pending() < size) return Step::NeedMore;
  // Nine fields are what the longest order, 38 bytes, needs; a longer kind would need a larger
  // array.
  int32_t fields[9] = {};
  for (std::size_t i = 0; (kHeader + 4 * i) < size; ++i) fields[i] = field(kHeader + 4 * i);
  out.emplace_back(command(kind, fields));
  read_ += size;
  return Step::Done;
}

// Kind 2 ends a text, kind 99 holds a part of it for the next kind 2.
ServerFrameReader::Step ServerFrameReader::readText(uint8_t kind, std::vector<Item>& out) {
  constexpr std::size_t kFixed = kHeader + 8;
  if (pending() < kFixed) return Step::NeedMore;
  const int32_t id = field(kHeader);
  const int32_t length = field(kHeader + 4);
  // Checked before waiting for the body, so a bad length fails at once and a negative one never
  // reaches the cast to size_t.
  if (length < 0 || length > kMaxText)
    return fail("text frame of " + std::to_string(length) + " bytes");
  // A short text still fills kTextPadding bytes in the frame; the padding is skipped with it but
  // left out of the text.
  const std::size_t size = kFixed + static_cast<std::size_t>(std::max(length, kTextPadding));
  if (pending() < size) return Step::NeedMore;
  // Points into buffer_, which stays untouched until feed erases the used bytes, so advancing
  // read_ first does no harm.
  std::string_view text(buffer_.data() + read_ + kFixed, static_cast<std::size_t>(length));
  read_ += size;
  if (held_.size() + text.size() > kMaxHeldText)
    return fail("continued text longer than " + std::to_string(kMaxHeldText) + " bytes");
  held_.append(text);
  // The finished text takes the id of its closing frame, and the exchange leaves held_ empty for
  // the next text.
  if (kind == 2) out.emplace_back(Text{id, std::exchange(held_, {})});
  return Step::Done;
}

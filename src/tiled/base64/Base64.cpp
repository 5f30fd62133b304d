/*
 * Converts bytes to Base64 text and back, both directions resting on one alphabet string. The
 * decode table is built from that string at compile time, so the two cannot drift apart. Decoding
 * pulls characters through a small reader that answers -1 both for a foreign byte and for the end
 * of the text, so one check after each read covers both.
 */
#include "tiled/base64/Base64.h"

#include <array>

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int8_t, 256> makeDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  }
  return table;
}

constexpr std::array<int8_t, 256> kDecodeTable = makeDecodeTable();

// Reads the text byte by byte; past the end it answers like a byte outside the alphabet.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  bool nextIsPadding() const { return !atEnd() && text_[pos_] == '='; }
  int next() {
    if (atEnd()) return kNotInAlphabet;
    // Where char is signed, a byte of 128 or more would index before the table without the cast.
    return kDecodeTable[static_cast<uint8_t>(text_[pos_++])];
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::string Base64::encode(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // Missing bytes count as zero bits: the single byte 77 gives the values 19 and 16, then two
    // pads, "TQ==".
    const uint32_t group = (uint32_t{bytes[i]} << 16) |
                           (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{bytes[i + 2]} : 0);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::vector<uint8_t> Base64::decode(std::string_view text) {
  std::vector<uint8_t> bytes;
  // A cut group adds at most two bytes to the whole ones: 7 characters reserve 5.
  bytes.reserve(text.size() / 4 * 3 + 2);
  Reader reader(text);
  while (!reader.atEnd()) {
    const int c1 = reader.next();
    if (c1 == kNotInAlphabet) break;
    const int c2 = reader.next();
    if (c2 == kNotInAlphabet) break;
    // "TWE=" holds 19, 22 and 4: 19 << 2 | 22 >> 4 is 77, and the second byte is 6 << 4 | 4 >> 2,
    // 97.
    bytes.push_back(static_cast<uint8_t>((c1 << 2) | (c2 >> 4)));
    if (reader.nextIsPadding()) break;
    const int c3 = reader.next();
    if (c3 == kNotInAlphabet) break;
    bytes.push_back(static_cast<uint8_t>(((c2 & 15) << 4) | (c3 >> 2)));
    if (reader.nextIsPadding()) break;
    const int c4 = reader.next();
    if (c4 == kNotInAlphabet) break;
    bytes.push_back(static_cast<uint8_t>(((c3 & 3) << 6) | c4));
  }
  return bytes;
}

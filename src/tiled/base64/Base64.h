#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The standard Base64 alphabet with "=" padding. Decoding is lenient: it never fails, it only
// stops early, so damaged text gives fewer bytes instead of an error.
class Base64 {
 public:
  // Four characters for every three bytes, the last group padded, no line breaks.
  static std::string encode(const std::vector<uint8_t>& bytes);
  // Stops at the first byte outside the alphabet and returns what was decoded until then. A "="
  // in the third or fourth place of a group ends the data; a group cut short still gives the
  // bytes its characters hold, and a lone last character is dropped.
  static std::vector<uint8_t> decode(std::string_view text);
};

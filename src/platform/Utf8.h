#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UTF-8 as the text controls need it. A malformed byte reads as U+FFFD, so outside text never
// stops a control.
class Utf8 {
 public:
  static std::vector<std::uint32_t> decode(std::string_view text);
  static void append(std::string& out, std::uint32_t codePoint);
  static std::size_t length(std::string_view text);
  // Drops the last code point; nothing on an empty string.
  static void popBack(std::string& text);
};

}  // namespace platform

#pragma once

#include <string>
#include <string_view>

// The fonts count characters as UTF-16 units, the way the glyph tables number them.
class Utf16Text {
 public:
  // Malformed bytes become U+FFFD, one per bad sequence; characters beyond the first plane
  // become their surrogate pair.
  static std::u16string fromUtf8(std::string_view text);
};

#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text for hand-written XML, where the game keeps the exact layout of its files.
class XmlText {
 public:
  // The value with & < > ' " replaced by entities, safe inside either kind of quotes, and tab,
  // line feed and carriage return by character references, so they read back as they were.
  static std::string escapeAttribute(std::string_view value);
};

}  // namespace platform

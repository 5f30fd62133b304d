#pragma once

#include <string_view>

namespace platform {

// Sizes of text as TextRenderer draws it, for layouts that place words themselves.
class FontMetrics {
 public:
  // The width of the text on one line; 0 when no font opens.
  static double textWidth(std::string_view text, int size, bool bold);
  // The height of one line in the main font; 0 when it does not open.
  static double lineHeight(int size, bool bold);
};

}  // namespace platform

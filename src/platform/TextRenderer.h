#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Bitmap;

// Draws text with the packaged fonts into a picture just large enough for it, lines left
// aligned, each code point in the first font that has its glyph.
class TextRenderer {
 public:
  struct Style {
    int size = 12;
    bool bold = false;
    std::uint32_t color = 0x000000;
    // Lines longer than this break; 0 breaks only at line feeds.
    double wrapWidth = 0;
    // Where each line goes within the widest one: 0 left, 0.5 centre, 1 right.
    double lineAlign = 0;
  };

  // Null for empty text or when no font opens.
  static std::shared_ptr<Bitmap> draw(const std::string& text, const Style& style);
};

}  // namespace platform

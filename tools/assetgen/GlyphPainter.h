#pragma once

#include <optional>
#include <string>

#include "ArtJob.h"
#include "KeyTable.h"
#include "Palette.h"

// Text pictures drawn from DejaVu Sans and WenQuanYi Micro Hei with FreeType: the glyphs of both
// bitmap fonts (named by character code), the number glyphs and the other font pictures.
class GlyphPainter {
 public:
  enum class Font { Latin, Chinese };

  static std::optional<ArtJob> jobFor(const KeyRow& row);

  // `text` in `fill` with a dark outline, on a picture `height` pixels tall with the baseline at
  // 80 % of it; as wide as the pen advance plus the outline.
  static Canvas text(const std::u32string& text, Font font, int pixelSize, int height,
                     const Rgb& fill, const Rgb& outline);
};

#pragma once

#include <cstdint>

// The font library's own handle, declared as it declares it, so this header needs none of it.
typedef struct _TTF_Font TTF_Font;

namespace platform {

// The packaged fonts, opened once per size and kept for the run. DejaVu Sans draws the game's
// text; WenQuanYi Micro Hei draws what DejaVu has no glyph for (Chinese, Korean). Needs no
// window: only the font library is started.
class Fonts {
 public:
  static constexpr const char* REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* FALLBACK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // Null (logged once per file) when the font cannot be opened.
  static TTF_Font* main(int size, bool bold);
  // Emboldened by the font library, as the file has no bold face.
  static TTF_Font* fallback(int size, bool bold);
  // The main font when it has the glyph, else the fallback when that has it, else the main
  // font (which draws its box for a missing glyph). Null when no font opens.
  static TTF_Font* forGlyph(std::uint32_t codePoint, int size, bool bold);

 private:
  static TTF_Font* open(const char* path, int size, bool embolden);
};

}  // namespace platform

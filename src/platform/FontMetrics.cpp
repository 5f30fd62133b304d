#include "platform/FontMetrics.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/Fonts.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

double runWidth(TTF_Font* font, const std::string& run) {
  int width = 0, height = 0;
  return font && !run.empty() && TTF_SizeUTF8(font, run.c_str(), &width, &height) == 0 ? width : 0;
}

}  // namespace

double FontMetrics::textWidth(std::string_view text, int size, bool bold) {
  // Each letter comes from the first font that has it, one run per font, as they are drawn.
  double width = 0;
  TTF_Font* runFont = nullptr;
  std::string run;
  for (std::uint32_t cp : Utf8::decode(text)) {
    TTF_Font* font = Fonts::forGlyph(cp, size, bold);
    if (font != runFont) {
      width += runWidth(runFont, run);
      run.clear();
      runFont = font;
    }
    Utf8::append(run, cp);
  }
  return width + runWidth(runFont, run);
}

double FontMetrics::lineHeight(int size, bool bold) {
  TTF_Font* font = Fonts::main(size, bold);
  return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace platform

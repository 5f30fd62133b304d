/*
 * Opens fonts on demand through SDL_ttf and picks one for each code point. `main` and `fallback`
 * go through `open`, which starts the library on first use and shares one handle per path, size
 * and embolden flag, so callers must not close or restyle a handle.
 */
#include "platform/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/Log.h"

namespace platform {
namespace {

bool started() {
  // Runs once: a failed start is logged once and not tried again.
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::error(std::string("Fonts: cannot start the font library: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

}  // namespace

TTF_Font* Fonts::open(const char* path, int size, bool embolden) {
  // Kept for the whole run, never closed; a font that failed stays null, logged once.
  static auto& opened = *new std::map<std::tuple<std::string, int, bool>, TTF_Font*>;
  if (!started()) return nullptr;
  // The style belongs to the handle, so plain and emboldened uses need separate ones.
  auto key = std::make_tuple(std::string(path), size, embolden);
  if (auto it = opened.find(key); it != opened.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path, size);
  if (!font) {
    static std::set<std::string> failed;
    if (failed.insert(path).second)
      Log::error(std::string("Fonts: cannot open ") + path + ": " + TTF_GetError());
  } else if (embolden) {
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  // Failures are stored as well, so later calls do not retry the file.
  opened.emplace(std::move(key), font);
  return font;
}

TTF_Font* Fonts::main(int size, bool bold) {
  return open(bold ? BOLD : REGULAR, size, false);
}

TTF_Font* Fonts::fallback(int size, bool bold) {
  return open(FALLBACK, size, bold);
}

TTF_Font* Fonts::forGlyph(std::uint32_t codePoint, int size, bool bold) {
  TTF_Font* first = main(size, bold);
  if (first && TTF_GlyphIsProvided32(first, codePoint)) return first;
  TTF_Font* second = fallback(size, bold);
  if (second && TTF_GlyphIsProvided32(second, codePoint)) return second;
  return first ? first : second;
}

}  // namespace platform

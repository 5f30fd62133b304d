/*
 * Lays out UTF-8 text and draws it into a new bitmap just large enough for it. Text becomes glyphs
 * paired with fonts, glyphs become lines, and each line becomes runs of one font that SDL_ttf can
 * measure and draw whole. The block's size must be known before the bitmap is created, so all
 * lines are measured first and drawn in a second pass. Fonts are only borrowed here and never
 * closed.
 */
#include "platform/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

struct Glyph {
  std::uint32_t codePoint;
  TTF_Font* font;
};

using Line = std::vector<Glyph>;

// Neighbouring glyphs of one line that share a font; a letter from the fallback font amid
// main-font text makes three runs.
struct Run {
  TTF_Font* font;
  std::string text;
};

// Chinese, Japanese and Korean text may break between any two letters.
bool breaksAnywhere(std::uint32_t cp) {
  return cp >= 0x2E80;
}

std::vector<Glyph> shape(const std::string& text, const TextRenderer::Style& style) {
  std::vector<Glyph> glyphs;
  for (std::uint32_t cp : Utf8::decode(text)) {
    // Dropped so that "\r\n" counts as one line break.
    if (cp == '\r') continue;
    TTF_Font* font = Fonts::forGlyph(cp, style.size, style.bold);
    // One glyph without a font gives up the whole text: no glyphs means zero width, and draw()
    // returns null.
    if (!font) return {};
    glyphs.push_back({cp, font});
  }
  return glyphs;
}

std::vector<Run> runsOf(const Line& line) {
  std::vector<Run> runs;
  for (const Glyph& g : line) {
    if (runs.empty() || runs.back().font != g.font) runs.push_back({g.font, {}});
    Utf8::append(runs.back().text, g.codePoint);
  }
  return runs;
}

int runWidth(const Run& run) {
  int w = 0, h = 0;
  // A run that cannot be measured counts as 0 wide.
  return TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0 ? w : 0;
}

int lineWidth(const Line& line) {
  int width = 0;
  for (const Run& run : runsOf(line)) width += runWidth(run);
  return width;
}

void trimSpaces(Line& line) {
  while (!line.empty() && line.back().codePoint == ' ') line.pop_back();
}

bool overflows(const Line& line, const Glyph& next, double wrapWidth) {
  // An empty line takes any glyph, however wide, so breaking always moves forward. Spaces may hang
  // over the edge, as they are trimmed from line ends later.
  if (wrapWidth <= 0 || line.empty() || next.codePoint == ' ') return false;
  Line longer = line;
  longer.push_back(next);
  // The whole line is measured again with the new glyph, since kerning can make it differ from the
  // sum of single widths.
  return lineWidth(longer) > wrapWidth;
}

// Greedy breaking: at the last space or letter boundary that fits, else before the glyph that
// does not fit.
std::vector<Line> breakLines(const std::vector<Glyph>& glyphs, double wrapWidth) {
  std::vector<Line> lines(1);
  // The number of glyphs that stay on the line if it is cut at the latest break; 0 means there is
  // none yet.
  std::size_t lastBreak = 0;
  for (const Glyph& g : glyphs) {
    if (g.codePoint == '\n') {
      lines.emplace_back();
      lastBreak = 0;
      continue;
    }
    if (overflows(lines.back(), g, wrapWidth)) {
      Line& line = lines.back();
      // With room for five equal letters, "ab cdef" overflows at "e" with the break at 3: the line
      // becomes "ab" and "cd" moves down to be joined by "ef".
      const std::size_t cut = lastBreak > 0 ? lastBreak : line.size();
      Line rest(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
      line.resize(cut);
      trimSpaces(line);
      while (!rest.empty() && rest.front().codePoint == ' ') rest.erase(rest.begin());
      lines.push_back(std::move(rest));
      // What moved down lies after the latest break, so it holds no break of its own.
      lastBreak = 0;
    }
    Line& current = lines.back();
    // Such a letter allows a break before it as well as after it, even next to Latin text.
    if (breaksAnywhere(g.codePoint) && !current.empty()) lastBreak = current.size();
    current.push_back(g);
    if (g.codePoint == ' ' || breaksAnywhere(g.codePoint)) lastBreak = current.size();
  }
  for (Line& line : lines) trimSpaces(line);
  return lines;
}

struct LineMetrics {
  int width = 0;
  int ascent = 0;
  int height = 0;
};

LineMetrics measure(const std::vector<Run>& runs, TTF_Font* main) {
  // Starting from the main font gives blank lines their normal height; a taller fallback font can
  // only enlarge a line.
  LineMetrics m{0, TTF_FontAscent(main), TTF_FontLineSkip(main)};
  for (const Run& run : runs) {
    m.width += runWidth(run);
    m.ascent = std::max(m.ascent, TTF_FontAscent(run.font));
    m.height = std::max(m.height, TTF_FontLineSkip(run.font));
  }
  return m;
}

void blitRun(const Run& run, SDL_Color color, SDL_Surface* target, int x, int y) {
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), color);
  if (!drawn) {
    Log::warning(std::string("TextRenderer: cannot draw text: ") + TTF_GetError());
    return;
  }
  // Copies colour and alpha as they are. Blending onto the transparent bitmap would darken the
  // soft edges of the letters.
  SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
  SDL_Rect at{x, y, drawn->w, drawn->h};
  SDL_BlitSurface(drawn, nullptr, target, &at);
  SDL_FreeSurface(drawn);
}

}  // namespace

std::shared_ptr<Bitmap> TextRenderer::draw(const std::string& text, const Style& style) {
  TTF_Font* main = Fonts::main(style.size, style.bold);
  if (text.empty() || !main) return nullptr;
  std::vector<std::vector<Run>> lines;
  std::vector<LineMetrics> metrics;
  int width = 0, height = 0;
  for (const Line& line : breakLines(shape(text, style), style.wrapWidth)) {
    lines.push_back(runsOf(line));
    metrics.push_back(measure(lines.back(), main));
    width = std::max(width, metrics.back().width);
    height += metrics.back().height;
  }
  // Text of nothing but spaces or line breaks ends here, as its lines are all 0 wide.
  if (width <= 0 || height <= 0) return nullptr;
  auto bitmap = Bitmap::create(width, height);
  const SDL_Color color{static_cast<Uint8>(style.color >> 16), static_cast<Uint8>(style.color >> 8),
                        static_cast<Uint8>(style.color), 255};
  int top = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // In a block 100 wide, a centred line of 61 starts at lround(19.5) = 20; the widest line
    // starts at 0.
    int x = static_cast<int>(std::lround((width - metrics[i].width) * style.lineAlign));
    for (const Run& run : lines[i]) {
      // Lowers fonts with a smaller ascent so that all runs share a baseline: in a line with
      // ascent 30, a font with ascent 24 is drawn 6 lower.
      blitRun(run, color, bitmap->surface(), x, top + metrics[i].ascent - TTF_FontAscent(run.font));
      x += runWidth(run);
    }
    top += metrics[i].height;
  }
  bitmap->touch();
  return bitmap;
}

}  // namespace platform

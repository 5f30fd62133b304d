/*
 * Turns font key names into drawing jobs: jobFor matches a name against several patterns, reads
 * character, size and colour from it and wraps them in a function that draws one picture when run.
 * Most of these functions call text, which gathers FreeType glyph coverage in a float buffer and
 * then writes fill and outline straight into the cairo surface. The clock, the skeleton and the
 * back plates are shapes drawn with Pen instead. Font faces are opened on first use and kept per
 * thread.
 */
#include "GlyphPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>

#include "Pen.h"

namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kOutlineWidth = 1;

// FreeType faces are not shared between threads: each drawing thread opens its own.
class Faces {
 public:
  Faces() {
    if (FT_Init_FreeType(&library_)) throw std::runtime_error("cannot start FreeType");
  }
  ~Faces() {
    for (auto& [font, face] : faces_) FT_Done_Face(face);
    FT_Done_FreeType(library_);
  }
  // Opens a font the first time it is asked for and hands out the same face afterwards. The entry
  // is stored only after opening has succeeded, so a failed open throws and leaves no null face in
  // the map.
  FT_Face face(GlyphPainter::Font font) {
    auto it = faces_.find(font);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    const char* path = font == GlyphPainter::Font::Latin ? kLatinFont : kChineseFont;
    if (FT_New_Face(library_, path, 0, &face))
      throw std::runtime_error(std::string("cannot open ") + path);
    faces_[font] = face;
    return face;
  }

 private:
  FT_Library library_ = nullptr;
  std::map<GlyphPainter::Font, FT_Face> faces_;
};

Faces& faces() {
  thread_local Faces perThread;
  return perThread;
}

std::vector<Canvas> one(Canvas c) {
  std::vector<Canvas> v;
  v.push_back(std::move(c));
  return v;
}

Rgb colourOf(char code) {
  switch (code) {
    case 'g':
      return Rgb::hex(0x50e050);
    case 'r':
      return Rgb::hex(0xff4a3a);
    case 'y':
      return Rgb::hex(0xffd83a);
    default:
      return Rgb::hex(0xffffff);
  }
}

Canvas icon(char colour, bool clock) {
  Canvas c(22, 22);
  Pen pen(c.cr());
  const Rgb fill = colourOf(colour);
  if (clock) {
    pen.circle(11, 11, 9);
    pen.fillStroke(fill, kOutline, 1.6);
    pen.line(11, 11, 11, 5, kOutline, 1.6);
    pen.line(11, 11, 15, 13, kOutline, 1.6);
  } else {
    pen.circle(11, 9, 8);
    pen.rect(7, 12, 8, 7);
    pen.fillStroke(fill, kOutline, 1.2);
    pen.circle(8, 9, 2);
    pen.circle(14, 9, 2);
    pen.fill(kOutline);
  }
  return c;
}

// Maps the end of a key name to the one character it shows: "minus" gives -, "s_c" gives C and "7"
// gives 7. The tail "10" stands for the slash and has to be caught before the numeric conversion
// at the end, which would turn it into a colon.
std::u32string digitText(const std::string& tail) {
  if (tail == "10" || tail == "slash") return U"/";
  if (tail == "minus") return U"-";
  if (tail == "colon") return U":";
  if (tail == "b_s") return U"S";
  if (tail.rfind("s_", 0) == 0)
    return std::u32string(1, static_cast<char32_t>(std::toupper(tail[2])));
  return std::u32string(1, static_cast<char32_t>(U'0' + std::stoi(tail)));
}

}  // namespace

// Works in three passes: measure the advance, gather coverage, then blend the pixels. Empty text
// yields a blank picture two pixels wide.
Canvas GlyphPainter::text(const std::u32string& text, Font font, int pixelSize, int height,
                          const Rgb& fill, const Rgb& outline) {
  FT_Face face = faces().face(font);
  // The face is cached and keeps the size of its last use, so the size is set on every call.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  const int baseline = static_cast<int>(std::lround(height * 0.8));
  const int margin = kOutlineWidth;
  int advance = 0;
  for (char32_t c : text) {
    // A character that fails to load is skipped here and in the drawing pass, so it takes no room.
    // Advances come in 1/64 pixel, hence the shift by 6.
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT)) continue;
    advance += static_cast<int>(face->glyph->advance.x >> 6);
  }
  const int width = std::max(1, advance + margin * 2);
  std::vector<float> cover(static_cast<std::size_t>(width * height), 0.f);
  int pen = margin;
  for (char32_t c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row) {
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        const int x = pen + g->bitmap_left + static_cast<int>(col);
        // bitmap_top counts upward from the baseline: with height 20 the baseline is row 16, and a
        // glyph with bitmap_top 12 starts at row 4.
        const int y = baseline - g->bitmap_top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const float v = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.f;
        cover[y * width + x] = std::max(cover[y * width + x], v);
      }
    }
    pen += static_cast<int>(g->advance.x >> 6);
  }
  Canvas canvas(width, height);
  // Cairo needs a flush before its pixels are written directly and mark_dirty afterwards.
  canvas.flush();
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The highest coverage in the 3 x 3 block around the pixel, its own included, so alpha - a
      // below cannot be negative.
      float ring = 0;
      for (int dy = -kOutlineWidth; dy <= kOutlineWidth; ++dy) {
        for (int dx = -kOutlineWidth; dx <= kOutlineWidth; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx >= 0 && sy >= 0 && sx < width && sy < height)
            ring = std::max(ring, cover[sy * width + sx]);
        }
      }
      const float a = cover[y * width + x];
      const float alpha = std::max(a, ring);
      const auto channel = [&](double f, double o) {
        // Cairo stores premultiplied colour, so the sum is not multiplied by alpha again. With a =
        // 0.5 next to a fully covered pixel, alpha is 1 and the result is half fill, half outline;
        // with a = 0 it is pure outline.
        const double value = (f * a + o * (alpha - a));
        return static_cast<std::uint32_t>(std::lround(value * 255));
      };
      *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) =
          static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24 |
          channel(fill.r, outline.r) << 16 | channel(fill.g, outline.g) << 8 |
          channel(fill.b, outline.b);
    }
  }
  cairo_surface_mark_dirty(canvas.surface());
  return canvas;
}

std::optional<ArtJob> GlyphPainter::jobFor(const KeyRow& row) {
  const std::string group = "atlas" + std::to_string(row.atlas);
  auto job = [&](std::function<Canvas()> draw) {
    return ArtJob{row.value, group, false, 1, [draw] { return one(draw()); }};
  };
  std::smatch m;
  const std::string& name = row.name;
  static const std::regex english("fontsenglisha(\\d+)"), chinese("fontscha(\\d+)");
  static const std::regex numbers("othernumber(1|2|_green1|_green2|_red1|_red2)ic_numb_(\\d+)");
  static const std::regex coloured("fonts([grwy])_(\\d|minus|slash|colon|b_s|s_[ceor])");
  static const std::regex big("fontsw_b([12])_(\\d)"), symbols("fonts(clock|skeleton)_([rwy])");
  static const std::regex group_("othergroupnumbersg_(\\d)"), back("fontsback([12])");
  if (std::regex_match(name, m, english) || std::regex_match(name, m, chinese)) {
    int code = std::stoi(m[1]);
    const bool latin = name.rfind("fontsenglisha", 0) == 0;
    // The Latin font stores the Cyrillic capitals 848 places lower; draw the real letter.
    if (latin && code >= 192 && code <= 223) code += 848;
    // The code decides the font, not the name: a key below 0x4e00 such as fontscha65 is drawn from
    // the Latin font.
    const Font font = code >= 0x4e00 ? Font::Chinese : Font::Latin;
    return job([code, font] {
      return text(std::u32string(1, static_cast<char32_t>(code)), font, 16, 20, Rgb::hex(0xffffff),
                  Rgb::hex(0x101010));
    });
  }
  if (std::regex_match(name, m, numbers)) {
    const std::string set = m[1], tail = m[2];
    // The colour words are tested before the digit, since "_green2" also contains a 2. It comes
    // out green at 26 pixels on a picture 30 tall, while "1" is white at 20.
    const Rgb fill = set.find("green") != std::string::npos ? Rgb::hex(0x50e050)
                     : set.find("red") != std::string::npos ? Rgb::hex(0xff4a3a)
                     : set.find('2') != std::string::npos   ? Rgb::hex(0xfff0c0)
                                                            : Rgb::hex(0xffffff);
    const int size = set.back() == '2' ? 26 : 20;
    return job([tail, fill, size] {
      return text(digitText(tail), Font::Latin, size, size + 4, fill, Rgb::hex(0x101010));
    });
  }
  if (std::regex_match(name, m, coloured)) {
    const Rgb fill = colourOf(m.str(1)[0]);
    const std::string tail = m[2];
    return job([tail, fill] {
      return text(digitText(tail), Font::Latin, 18, 22, fill, Rgb::hex(0x101010));
    });
  }
  if (std::regex_match(name, m, big)) {
    const int size = m[1] == "1" ? 28 : 36;
    const std::string tail = m[2];
    return job([tail, size] {
      return text(digitText(tail), Font::Latin, size, size + 6, Rgb::hex(0xffffff),
                  Rgb::hex(0x101010));
    });
  }
  if (std::regex_match(name, m, symbols)) {
    const bool clock = m[1] == "clock";
    const char colour = m.str(2)[0];
    return job([clock, colour] { return icon(colour, clock); });
  }
  if (std::regex_match(name, m, group_)) {
    const std::string tail = m[1];
    return job([tail] {
      return text(digitText(tail), Font::Latin, 13, 16, Rgb::hex(0xffffff), Rgb::hex(0x000000));
    });
  }
  if (std::regex_match(name, m, back)) {
    const int k = std::stoi(m[1]);
    return job([k] {
      Canvas c(k == 1 ? 120 : 160, 32);
      Pen pen(c.cr());
      pen.roundRect(1, 1, c.width() - 2, 30, 8);
      pen.fillStroke(Rgb::hex(0x1a1a24), Rgb::hex(0xe8c547), 1.5, 0.85);
      return c;
    });
  }
  return std::nullopt;
}

/*
 * Turns a UTF-8 string into a row of glyph images, added as children of this sprite. The text is
 * decoded to UTF-16 units; layout lowers each unit to its table code, finds the atlas key in
 * kGlyphs and places the texture at the pen, which then moves on by the texture's width. The
 * constructor upper-cases the text first, while setString lays it out as given, so its callers
 * must pass capitals: the table has no small letters.
 */
#include "Menu/Controlls/myBitmapFont.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "Engine/myImage.h"
#include "Menu/Controlls/GlyphPen.h"
#include "Menu/Controlls/Utf16Text.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Log.h"

namespace {

// One table row: a character code as it stands after lowering, and the atlas key of its picture.
// The row only points at the key and does not own it.
struct Glyph {
  char16_t code;
  const char* key;
};

// By code, ascending; the Cyrillic capitals stand at 192 to 223 where the layout lowers them.
constexpr std::array<Glyph, 133> kGlyphs = {{
    {45, myTranslator::fontsenglisha45},   {46, myTranslator::fontsenglisha46},
    {48, myTranslator::fontsenglisha48},   {49, myTranslator::fontsenglisha49},
    {50, myTranslator::fontsenglisha50},   {51, myTranslator::fontsenglisha51},
    {52, myTranslator::fontsenglisha52},   {53, myTranslator::fontsenglisha53},
    {54, myTranslator::fontsenglisha54},   {55, myTranslator::fontsenglisha55},
    {56, myTranslator::fontsenglisha56},   {57, myTranslator::fontsenglisha57},
    {65, myTranslator::fontsenglisha65},   {66, myTranslator::fontsenglisha66},
    {67, myTranslator::fontsenglisha67},   {68, myTranslator::fontsenglisha68},
    {69, myTranslator::fontsenglisha69},   {70, myTranslator::fontsenglisha70},
    {71, myTranslator::fontsenglisha71},   {72, myTranslator::fontsenglisha72},
    {73, myTranslator::fontsenglisha73},   {74, myTranslator::fontsenglisha74},
    {75, myTranslator::fontsenglisha75},   {76, myTranslator::fontsenglisha76},
    {77, myTranslator::fontsenglisha77},   {78, myTranslator::fontsenglisha78},
    {79, myTranslator::fontsenglisha79},   {80, myTranslator::fontsenglisha80},
    {81, myTranslator::fontsenglisha81},   {82, myTranslator::fontsenglisha82},
    {83, myTranslator::fontsenglisha83},   {84, myTranslator::fontsenglisha84},
    {85, myTranslator::fontsenglisha85},   {86, myTranslator::fontsenglisha86},
    {87, myTranslator::fontsenglisha87},   {88, myTranslator::fontsenglisha88},
    {89, myTranslator::fontsenglisha89},   {90, myTranslator::fontsenglisha90},
    {192, myTranslator::fontsenglisha192}, {193, myTranslator::fontsenglisha193},
    {194, myTranslator::fontsenglisha194}, {195, myTranslator::fontsenglisha195},
    {196, myTranslator::fontsenglisha196}, {197, myTranslator::fontsenglisha197},
    {198, myTranslator::fontsenglisha198}, {199, myTranslator::fontsenglisha199},
    {200, myTranslator::fontsenglisha200}, {201, myTranslator::fontsenglisha201},
    {202, myTranslator::fontsenglisha202}, {203, myTranslator::fontsenglisha203},
    {204, myTranslator::fontsenglisha204}, {205, myTranslator::fontsenglisha205},
    {206, myTranslator::fontsenglisha206}, {207, myTranslator::fontsenglisha207},
    {208, myTranslator::fontsenglisha208}, {209, myTranslator::fontsenglisha209},
    {210, myTranslator::fontsenglisha210}, {211, myTranslator::fontsenglisha211},
    {212, myTranslator::fontsenglisha212}, {213, myTranslator::fontsenglisha213},
    {214, myTranslator::fontsenglisha214}, {215, myTranslator::fontsenglisha215},
    {216, myTranslator::fontsenglisha216}, {217, myTranslator::fontsenglisha217},
    {218, myTranslator::fontsenglisha218}, {219, myTranslator::fontsenglisha219},
    {220, myTranslator::fontsenglisha220}, {221, myTranslator::fontsenglisha221},
    {222, myTranslator::fontsenglisha222}, {223, myTranslator::fontsenglisha223},
    {20811, myTranslator::fontscha20811},  {20853, myTranslator::fontscha20853},
    {20861, myTranslator::fontscha20861},  {20892, myTranslator::fontscha20892},
    {21280, myTranslator::fontscha21280},  {22330, myTranslator::fontscha22330},
    {22363, myTranslator::fontscha22363},  {22366, myTranslator::fontscha22366},
    {22478, myTranslator::fontscha22478},  {22561, myTranslator::fontscha22561},
    {22612, myTranslator::fontscha22612},  {22763, myTranslator::fontscha22763},
    {22823, myTranslator::fontscha22823},  {23556, myTranslator::fontscha23556},
    {23567, myTranslator::fontscha23567},  {23572, myTranslator::fontscha23572},
    {24066, myTranslator::fontscha24066},  {24339, myTranslator::fontscha24339},
    {24361, myTranslator::fontscha24361},  {24377, myTranslator::fontscha24377},
    {25112, myTranslator::fontscha25112},  {25163, myTranslator::fontscha25163},
    {25289, myTranslator::fontscha25289},  {25454, myTranslator::fontscha25454},
    {25915, myTranslator::fontscha25915},  {26131, myTranslator::fontscha26131},
    {26230, myTranslator::fontscha26230},  {26292, myTranslator::fontscha26292},
    {26395, myTranslator::fontscha26395},  {26408, myTranslator::fontscha26408},
    {26449, myTranslator::fontscha26449},  {27494, myTranslator::fontscha27494},
    {27665, myTranslator::fontscha27665},  {27700, myTranslator::fontscha27700},
    {27833, myTranslator::fontscha27833},  {27861, myTranslator::fontscha27861},
    {28789, myTranslator::fontscha28789},  {28846, myTranslator::fontscha28846},
    {29378, myTranslator::fontscha29378},  {29926, myTranslator::fontscha29926},
    {30637, myTranslator::fontscha30637},  {30719, myTranslator::fontscha30719},
    {31085, myTranslator::fontscha31085},  {31616, myTranslator::fontscha31616},
    {31661, myTranslator::fontscha31661},  {31934, myTranslator::fontscha31934},
    {33293, myTranslator::fontscha33293},  {33337, myTranslator::fontscha33337},
    {33351, myTranslator::fontscha33351},  {33707, myTranslator::fontscha33707},
    {36710, myTranslator::fontscha36710},  {36718, myTranslator::fontscha36718},
    {37324, myTranslator::fontscha37324},  {37326, myTranslator::fontscha37326},
    {37329, myTranslator::fontscha37329},  {38081, myTranslator::fontscha38081},
    {38138, myTranslator::fontscha38138},  {38191, myTranslator::fontscha38191},
    {39134, myTranslator::fontscha39134},  {39569, myTranslator::fontscha39569},
    {39607, myTranslator::fontscha39607},  {39621, myTranslator::fontscha39621},
    {39764, myTranslator::fontscha39764},
}};

// glyphKey searches by halving, which needs sorted rows, so a new row in the wrong place stops the
// build here. Two rows with the same code would pass, and the search would then return the first.
static_assert(std::is_sorted(kGlyphs.begin(), kGlyphs.end(),
                             [](const Glyph& a, const Glyph& b) { return a.code < b.code; }));

// A space has no row in the table and so no texture width to advance by.
constexpr double kSpaceAdvance = 4;

// Cyrillic letters arrive 848 above where the glyph table keeps them.
char16_t lowered(char16_t code) {
  // The first Cyrillic capital, 1040, becomes 192 and the last, 1071, becomes 223. The upper bound
  // spares the Chinese rows, which begin at 20811; the lower one spares Latin codes and keeps the
  // subtraction from wrapping.
  return code > 848 && code < 20000 ? static_cast<char16_t>(code - 848) : code;
}

// Simple upper-case mapping for the scripts the unit names are written in:
// Latin with its Latin-1 letters, and Cyrillic. A sharp s stays as it is.
char16_t upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 32;
  // Latin-1 pairs also lie 32 apart, 0xE9 to 0xC9 for instance. 0xF7 is the division sign, which
  // sits among the letters but has no capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  // The capital of this letter lies outside Latin-1, so no fixed offset fits it.
  if (c == 0xFF) return 0x178;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  // These letters have their capitals 80 lower: 0x451 becomes 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  // Here capitals and small letters alternate, the capital on the even code, so an odd code steps
  // back by one: 0x491 becomes 0x490. The gap between the ranges holds signs without case, and
  // from 0x4C0 on the parity no longer fits.
  if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) && (c & 1)) return c - 1;
  return c;
}

// Each unit maps to exactly one unit, so the length stays the same; surrogate halves fall in none
// of the ranges and pass through unchanged.
std::u16string upperCase(std::u16string units) {
  for (char16_t& c : units) c = upper(c);
  return units;
}

}  // namespace

myBitmapFont::myBitmapFont(const std::string& str) {
  layout(upperCase(Utf16Text::fromUtf8(str)));
}

void myBitmapFont::setString(const std::string& str) {
  // layout only adds children, so without this the new text would be drawn over the old.
  removeChildren(0, -1, true);
  layout(Utf16Text::fromUtf8(str));
}

void myBitmapFont::dispose() {
  removeChildren(0, -1, true);
  Sprite::dispose();
}

const char* myBitmapFont::glyphKey(char16_t code) {
  auto found = std::lower_bound(kGlyphs.begin(), kGlyphs.end(), code,
                                [](const Glyph& glyph, char16_t c) { return glyph.code < c; });
  // The search stops at the first row not below the code, which may belong to another character:
  // 47 lands on the row for 48, and the equality test turns that into null.
  return found != kGlyphs.end() && found->code == code ? found->key : nullptr;
}

// Starts at x 0 on each call and adds images in text order. A unit without an image leaves the pen
// where it is, so the following glyph closes the gap.
void myBitmapFont::layout(const std::u16string& units) {
  GlyphPen pen;
  for (char16_t unit : units) {
    char16_t code = lowered(unit);
    if (code == u' ') {
      pen.advance(kSpaceAdvance);
      continue;
    }
    const char* key = glyphKey(code);
    if (!key) {
      // The number logged is the lowered code: the letter 1025 is reported as 177. A character
      // beyond the first plane is logged twice, once for each surrogate.
      platform::Log::info("myBitmapFont: no glyph for character " + std::to_string(code));
      continue;
    }
    platform::Texture texture = myAtlases::getTexture(key);
    // A key whose texture comes back empty is passed over without a log line.
    if (texture.isEmpty()) continue;
    auto image = std::make_shared<myImage>(texture);
    // The image is placed before the pen moves: with widths 10.6 and 7.5 the images stand at 0 and
    // 10, and the next one at 17.
    image->setPosition(pen.x(), 0);
    addChild(image);
    pen.advance(texture.width());
  }
}

/*
 * Turns a text of digits and slashes into a row of atlas pictures. Every glyph is held twice, as a
 * child of the sprite and in symbols_, so a rebuild can take away exactly what an earlier layout
 * added. The constructor and later callers both go through setText, which clears the old row and
 * then places one image per known character from a running pen. The size is not stored: it is the
 * sprite's scale, so a new text keeps it.
 */
#include "Menu/Controlls/myBitmapNumericalFont.h"

#include <array>
#include <memory>
#include <utility>

#include "Menu/Controlls/GlyphPen.h"
#include "Menu/Controlls/Utf16Text.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Log.h"

namespace {

constexpr std::array<const char*, 10> kDigits = {
    myTranslator::othernumber2ic_numb_0, myTranslator::othernumber2ic_numb_1,
    myTranslator::othernumber2ic_numb_2, myTranslator::othernumber2ic_numb_3,
    myTranslator::othernumber2ic_numb_4, myTranslator::othernumber2ic_numb_5,
    myTranslator::othernumber2ic_numb_6, myTranslator::othernumber2ic_numb_7,
    myTranslator::othernumber2ic_numb_8, myTranslator::othernumber2ic_numb_9};

// Sizes are given against the glyphs' own size.
constexpr double kNaturalSize = 26;

}  // namespace

myBitmapNumericalFont::myBitmapNumericalFont(const std::string& Text, std::int32_t size,
                                             std::int32_t color) {
  setText(Text);
  setSize(size);
}

double myBitmapNumericalFont::size() const {
  return scaleX() * kNaturalSize;
}

void myBitmapNumericalFont::setSize(double size) {
  // Size 13 gives a scale of 0.5, and size() reads 0.5 * 26 = 13 back from the x scale.
  setScale(size / kNaturalSize);
}

void myBitmapNumericalFont::setText(const std::string& text) {
  _text = text;
  clearGlyphs();
  GlyphPen pen;
  for (char16_t code : Utf16Text::fromUtf8(text)) {
    const char* key = glyphKey(code);
    if (!key) {
      // A skipped character does not advance the pen, so "1a2" is laid out like "12".
      platform::Log::info("Symbol not found! " + std::to_string(code));
      continue;
    }
    platform::Texture texture = myAtlases::getTexture(key);
    if (texture.isEmpty()) continue;
    auto image = std::make_shared<myImage>(texture);
    image->setPosition(pen.x() + DX, DY);
    addChild(image);
    pen.advance(image->width());
    symbols_.emplace_back(std::move(image), code, TypeFont);
  }
}

void myBitmapNumericalFont::dispose() {
  clearGlyphs();
  Sprite::dispose();
}

const char* myBitmapNumericalFont::glyphKey(char16_t code) {
  if (code >= u'0' && code <= u'9') return kDigits[code - u'0'];
  return code == u'/' ? myTranslator::othernumber2ic_numb_10 : nullptr;
}

void myBitmapNumericalFont::clearGlyphs() {
  for (const myBitmapSymbol& symbol : symbols_) symbol.image->removeFromParent(true);
  symbols_.clear();
}

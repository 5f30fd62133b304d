#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Menu/Controlls/myBitmapSymbol.h"
#include "platform/Sprite.h"

// Numbers on the panel's tiles and counters: the digits and "/" of a text in glyph pictures, the
// first glyph at (DX, DY), the whole scaled so that size 26 draws the glyphs at texture size.
class myBitmapNumericalFont : public platform::Sprite {
 public:
  // The one digit style the font draws.
  static constexpr std::int32_t TypeFont = 1;
  static constexpr double DX = 25;
  static constexpr double DY = 30;

  // `color` is not used: the glyph pictures carry their colour.
  myBitmapNumericalFont(const std::string& Text, std::int32_t size, std::int32_t color);

  // The size the text is drawn at; 26 draws the glyphs at texture size.
  double size() const;
  void setSize(double size);
  const std::string& text() const { return _text; }
  // Lays the text out again, also when it has not changed.
  void setText(const std::string& text);
  const std::vector<myBitmapSymbol>& symbols() const { return symbols_; }
  void dispose() override;

  const char* typeName() const override { return "myBitmapNumericalFont"; }

 private:
  // The glyph key of a character, or null for anything but a digit or "/".
  static const char* glyphKey(char16_t code);
  void clearGlyphs();

  std::string _text;
  std::vector<myBitmapSymbol> symbols_;
};

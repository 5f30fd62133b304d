#pragma once

#include <string>

#include "platform/Sprite.h"

// Unit names in capitals on the command panel's tiles, drawn from the glyph pictures of the
// atlases: Latin capitals, digits, "-", ".", the Cyrillic capitals and the Chinese characters of
// the unit names. The glyphs are the children, left to right, tops at 0.
class myBitmapFont : public platform::Sprite {
 public:
  // Draws the text in upper case.
  explicit myBitmapFont(const std::string& str);

  // Replaces the glyphs by those of `str`, taken as it stands.
  void setString(const std::string& str);
  void dispose() override;

  const char* typeName() const override { return "myBitmapFont"; }

 private:
  // The glyph key of a character code as the glyph table numbers it (Cyrillic lowered by 848),
  // or null when the font has no glyph for it.
  static const char* glyphKey(char16_t code);
  void layout(const std::u16string& units);
};

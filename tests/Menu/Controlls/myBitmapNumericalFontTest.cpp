/*
 * Checks the number font, which draws digits and slashes and records each drawn glyph as a symbol
 * beside the child that shows it. The pen starts at 25 and the glyphs lie 30 down, both in the
 * font's own units; the size then scales the whole font, with 26 as full size. Setting a text
 * rebuilds children and symbols together, and disposing empties both.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Menu/Controlls/GlyphKeys.h"
#include "Menu/Controlls/myBitmapNumericalFont.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"

using platform::Texture;

namespace {

// The half point shows that the pen drops fractions: glyphs stand at 25, 37 and 49, where the full
// width would give 25, 37.5 and 50.
constexpr double kGlyphWidth = 12.5;

class myBitmapNumericalFontTest : public FreshStatics {
 protected:
  // Digits are keyed by their value and not by their character code. The slash follows them as 10,
  // though its serial, 791, lies between those of 1 and 2.
  myBitmapNumericalFontTest() {
    for (const char* key : {"789a000", "790a001", "792a002", "793a003", "794a004", "795a005",
                            "796a006", "797a007", "798a008", "799a009", "791a010"})
      glyphs_.add(key, kGlyphWidth, 20);
  }

  // The glyphs as the symbols record them, checked against the font's children.
  std::vector<Placed> placed(const myBitmapNumericalFont& font) const {
    std::vector<Placed> out;
    EXPECT_EQ(font.numChildren(), static_cast<int>(font.symbols().size()));
    // Symbol i and child i must be the same image, so the two lists have to keep the same order.
    for (std::size_t i = 0; i < font.symbols().size(); ++i) {
      const myBitmapSymbol& symbol = font.symbols()[i];
      EXPECT_EQ(font.getChildAt(static_cast<int>(i)), symbol.image.get());
      EXPECT_EQ(symbol.image->y(), 30);
      EXPECT_EQ(symbol.TypeFont, 1);
      out.push_back({glyphs_.keyOf(symbol.image->texture()), symbol.image->x()});
    }
    return out;
  }

 private:
  GlyphKeys glyphs_;
};

}  // namespace

TEST_F(myBitmapNumericalFontTest, DrawsDigitsAndSlashesFromTheFirstOffset) {
  // Characters without a glyph take no room: "-150" starts at 25 like a plain number, and in "4
  // 6.7x8" the 6 directly follows the 4 at 37.
  const std::vector<std::pair<std::string, std::vector<Placed>>> cases = {
      {"-150", {{"790a001", 25}, {"795a005", 37}, {"789a000", 49}}},
      {"+100", {{"790a001", 25}, {"789a000", 37}, {"789a000", 49}}},
      {"12/30",
       {{"790a001", 25}, {"792a002", 37}, {"791a010", 49}, {"793a003", 61}, {"789a000", 73}}},
      {"4 6.7x8", {{"794a004", 25}, {"796a006", 37}, {"797a007", 49}, {"798a008", 61}}},
      {"9", {{"799a009", 25}}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    myBitmapNumericalFont font(text, 26, 0xFFFFFF);
    EXPECT_EQ(font.text(), text);
    EXPECT_EQ(placed(font), expected);
  }
}

TEST_F(myBitmapNumericalFontTest, RecordsTheCharacterCodes) {
  myBitmapNumericalFont font("1/2", 26, 0);
  ASSERT_EQ(font.symbols().size(), 3u);
  EXPECT_EQ(font.symbols()[0].charCode, '1');
  EXPECT_EQ(font.symbols()[1].charCode, '/');
  EXPECT_EQ(font.symbols()[2].charCode, '2');
}

TEST_F(myBitmapNumericalFontTest, SizeScalesGlyphsAndOffsets) {
  myBitmapNumericalFont font("10", 13, 0);
  EXPECT_DOUBLE_EQ(font.scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(font.scaleY(), 0.5);
  // Size 13 halves everything: the offsets 25 and 30 become 12.5 and 15. The second glyph ends at
  // 37 + 12.5 = 49.5, which is 24.5 from the first one's left edge, so the width is 12.25.
  platform::Rectangle bounds = font.getBounds(nullptr);
  EXPECT_DOUBLE_EQ(bounds.x, 12.5);
  EXPECT_DOUBLE_EQ(bounds.y, 15);
  EXPECT_DOUBLE_EQ(bounds.width, (12 + kGlyphWidth) / 2);
  EXPECT_DOUBLE_EQ(bounds.height, 10);
}

TEST_F(myBitmapNumericalFontTest, RewritingTheTextRedrawsIt) {
  myBitmapNumericalFont font("12", 26, 0);
  auto first = font.symbols()[0].image;
  // Even an equal text is drawn anew, so an image taken from the symbols earlier is no longer the
  // one shown.
  font.setText("12");
  EXPECT_EQ(placed(font), (std::vector<Placed>{{"790a001", 25}, {"792a002", 37}}));
  EXPECT_NE(font.symbols()[0].image, first);
  EXPECT_EQ(first->parent(), nullptr);
  font.setText("7");
  EXPECT_EQ(font.text(), "7");
  EXPECT_EQ(placed(font), (std::vector<Placed>{{"797a007", 25}}));
  font.setText("");
  EXPECT_EQ(font.numChildren(), 0);
}

TEST_F(myBitmapNumericalFontTest, LogsCharactersWithoutGlyph) {
  platform::Log::startCapture();
  myBitmapNumericalFont font("-5", 26, 0);
  std::string log = platform::Log::stopCapture();
  // 45 is the character code of the minus sign.
  EXPECT_NE(log.find("Symbol not found! 45"), std::string::npos) << log;
}

TEST_F(myBitmapNumericalFontTest, GlyphMissingFromTheStoreIsSkippedAndThePenStays) {
  myAtlases::Reset();
  // Only the digit 1 gets its picture back. In "1201" the 2 and the 0 are skipped without moving
  // the pen, so the second 1 stands at 25 + 12 = 37.
  myAtlases::AddTexture("790a001", Texture::fromSize(kGlyphWidth, 20));
  myBitmapNumericalFont font("1201", 26, 0);
  ASSERT_EQ(font.symbols().size(), 2u);
  EXPECT_EQ(font.symbols()[1].image->x(), 37);
}

TEST_F(myBitmapNumericalFontTest, DisposeRemovesEveryGlyph) {
  myBitmapNumericalFont font("123", 26, 0);
  font.dispose();
  EXPECT_EQ(font.numChildren(), 0);
  EXPECT_TRUE(font.symbols().empty());
}

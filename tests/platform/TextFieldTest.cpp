/*
 * Judges text by its effects: textBounds for the layout, the texture's bitmap for the pixels and
 * for whether the field was drawn again. Glyph sizes depend on the fonts, so measures are compared
 * with each other or with the box instead of with fixed pixel counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Bitmap.h"
#include "platform/Fonts.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

// Pixels of the drawn text that are not fully transparent.
int inkOf(const TextField& field) {
  const Texture& texture = field.texture();
  // Empty text leaves no bitmap to look into, so this must come before the dereference.
  if (texture.isEmpty()) return 0;
  const Bitmap& bitmap = *texture.bitmap();
  // The low byte of a pixel is its alpha. Only values above 0x40, a quarter of full strength,
  // count, so faint edge pixels add nothing.
  int ink = 0;
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) ink += (bitmap.pixelAt(x, y) & 0xFF) > 0x40;
  return ink;
}

TEST(TextFieldTest, EveryScriptOfTheGameDrawsItsLetters) {
  for (const char* text : {"Campaign", "Кампания", "战役", "캠페인", "Kampanya şövalye",
                           "Kampagne Größe", "Campaña"}) {
    TextField field(300, 40, text, 24, 0xFFFFFF);
    const Rectangle bounds = field.textBounds();
    EXPECT_FALSE(bounds.isEmpty()) << text;
    // Bounds alone could come from measuring without drawing, so the pixels are counted as well.
    EXPECT_GT(inkOf(field), 20) << text;
    EXPECT_LE(bounds.height, 40) << text;
  }
}

TEST(TextFieldTest, LettersTheMainFontLacksComeFromTheFallback) {
  TTF_Font* main = Fonts::main(24, false);
  ASSERT_NE(main, nullptr);
  // Comparing pointers works because asking again for the same size and weight gives the same font
  // object.
  EXPECT_EQ(Fonts::forGlyph('A', 24, false), main);
  EXPECT_EQ(Fonts::forGlyph(0x0416, 24, false), main);                        // Ж
  EXPECT_EQ(Fonts::forGlyph(0x6218, 24, false), Fonts::fallback(24, false));  // 战
  EXPECT_EQ(Fonts::forGlyph(0xCEA0, 24, false), Fonts::fallback(24, false));  // 캠
  EXPECT_EQ(Fonts::main(24, false), main) << "opened once";
}

TEST(TextFieldTest, DrawsAgainOnlyAfterAChange) {
  TextField field(200, 40, "OK", 24);
  // Holding this pointer keeps the first bitmap alive, so a newly drawn one cannot turn up at the
  // same address and pass for it.
  const auto first = field.texture().bitmap();
  ASSERT_TRUE(first);
  // All three setters receive the value the field already has, black being the default colour, so
  // the bitmap must stay the same.
  field.setText("OK");
  field.setColor(0x000000);
  field.setFontSize(24);
  EXPECT_EQ(field.texture().bitmap(), first);
  field.setText("Back");
  const auto second = field.texture().bitmap();
  EXPECT_NE(second, first);
  field.setColor(0xFF0000);
  EXPECT_NE(field.texture().bitmap(), second);
}

TEST(TextFieldTest, FormatChangesTheMeasure) {
  TextField field(500, 100, "Options", 12);
  const double small = field.textBounds().width;
  field.setFontSize(30);
  const double large = field.textBounds().width;
  // The size grows 2.5 times, from 12 to 30; asking for more than double leaves room for rounding.
  EXPECT_GT(large, 2 * small);
  field.setBold(true);
  EXPECT_GT(field.textBounds().width, large);
}

TEST(TextFieldTest, AlignsTheTextInTheBox) {
  struct Case {
    TextField::HAlign h;
    TextField::VAlign v;
    double left, top;  // -1: the right or bottom edge touches the box's
  };
  for (const Case& c : {Case{TextField::HAlign::Left, TextField::VAlign::Top, 0, 0},
                        Case{TextField::HAlign::Right, TextField::VAlign::Bottom, -1, -1}}) {
    TextField field(300, 100, "Start", 20);
    field.setHAlign(c.h);
    field.setVAlign(c.v);
    const Rectangle b = field.textBounds();
    if (c.left >= 0)
      EXPECT_DOUBLE_EQ(b.x, c.left);
    else
      EXPECT_NEAR(b.right(), 300, 1);
    if (c.top >= 0)
      EXPECT_DOUBLE_EQ(b.y, c.top);
    else
      EXPECT_NEAR(b.bottom(), 100, 1);
  }
  // With no alignment set, the text sits in the middle both ways: 300 / 2 = 150 and 100 / 2 = 50.
  TextField centred(300, 100, "Start", 20);
  const Rectangle b = centred.textBounds();
  EXPECT_NEAR(b.x + b.width / 2, 150, 1);
  EXPECT_NEAR(b.y + b.height / 2, 50, 1);
}

TEST(TextFieldTest, WrapsLongTextToTheWidth) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  // A box this wide keeps the sentence on one line and gives the measure for the wrapped field.
  TextField one(2000, 400, text, 20);
  TextField wrapped(150, 400, text, 20);
  EXPECT_LE(wrapped.textBounds().width, 150);
  EXPECT_GT(wrapped.textBounds().height, 2 * one.textBounds().height);
  // Without wrapping the line keeps its full width even though it is wider than the box.
  wrapped.setWordWrap(false);
  EXPECT_DOUBLE_EQ(wrapped.textBounds().width, one.textBounds().width);
  // There are no spaces here, so the eleven characters must be broken between letters to fit 60
  // pixels.
  TextField chinese(60, 400, "这是一个很长的中文句子", 20);
  EXPECT_LE(chinese.textBounds().width, 60);
  EXPECT_GT(chinese.textBounds().height, 2 * 20);
}

TEST(TextFieldTest, AutoSizeFollowsTheText) {
  TextField field(10, 10, "Multiplayer", 24);
  field.setAutoSize(TextField::AutoSize::BothDirections);
  const Rectangle b = field.textBounds();
  EXPECT_GT(field.fieldWidth(), 100);
  EXPECT_DOUBLE_EQ(field.fieldWidth(), b.width);
  EXPECT_DOUBLE_EQ(field.fieldHeight(), b.height);
  EXPECT_DOUBLE_EQ(field.width(), b.width);
  // The width returns to the 10 given at construction, so growing in both directions must not
  // overwrite it.
  field.setAutoSize(TextField::AutoSize::Vertical);
  EXPECT_DOUBLE_EQ(field.fieldWidth(), 10);
  EXPECT_GT(field.fieldHeight(), b.height) << "a narrow box wraps into lines";
}

TEST(TextFieldTest, EmptyTextDrawsNothingButTheBoxTakesTouches) {
  TextField field(80, 30, "");
  EXPECT_TRUE(field.textBounds().isEmpty());
  EXPECT_TRUE(field.texture().isEmpty());
  // Touches are tested against the 80 x 30 box, not the text: x = 70 is inside and x = 81 is
  // outside.
  EXPECT_EQ(field.hitTest({70, 25}), &field);
  EXPECT_EQ(field.hitTest({81, 25}), nullptr);
  EXPECT_DOUBLE_EQ(field.width(), 80);
  field.setTouchable(false);
  EXPECT_EQ(field.hitTest({10, 10}), nullptr);
}

TEST(TextFieldTest, TreeDumpShowsTheText) {
  TextField field(80, 30, "Exit");
  field.setName("label");
  EXPECT_EQ(field.treeDump(), "TextField \"label\" (0, 0) text \"Exit\"\n");
}

TEST(TextFieldTest, OddInputDrawsWithoutHarm) {
  // The bytes FF and FE never occur in valid UTF-8, and neither a huge nor a negative font size
  // may leave the text without a measure.
  TextField field(100, 30, std::string("bad \xFF\xFE bytes\r\nnext"), 1e9);
  EXPECT_FALSE(field.textBounds().isEmpty());
  field.setFontSize(-3);
  EXPECT_FALSE(field.textBounds().isEmpty());
}

}  // namespace

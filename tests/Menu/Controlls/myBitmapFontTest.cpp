/*
 * Checks text drawn from glyph pictures: which picture a character gets, where the pen puts it,
 * and what happens when a glyph is absent. The fixture registers a picture under each art key, and
 * placed() turns a font's children back into keys and x positions, so a layout can be compared as
 * a plain list. The pen moves on by the glyph's width without its fraction, 10 for 10.5, and by 4
 * for a space.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Menu/Controlls/GlyphKeys.h"
#include "Menu/Controlls/myBitmapFont.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"

using platform::Texture;

namespace {

// Every glyph a fraction wider than a whole point, so that the pen's dropped fractions show.
constexpr double kGlyphWidth = 10.5;

// Registers the font's glyphs under the keys the art uses: serials rise with the codes.
class myBitmapFontTest : public FreshStatics {
 protected:
  myBitmapFontTest() {
    // The serial counts glyphs and not codes, so gaps between the codes leave none in the serials:
    // 46 gets 668, 48 gets 669, 57 gets 678 and 65 gets 679.
    int serial = 667;
    for (int code : {45, 46}) add(serial++, code);
    for (int code = 48; code <= 57; ++code) add(serial++, code);
    for (int code = 65; code <= 90; ++code) add(serial++, code);
    // The codes 192 to 223 have their own run of serials, 635 to 666.
    serial = 635;
    for (int code = 192; code <= 223; ++code) add(serial++, code);
    for (const char* key : {"589a24339", "616a31661", "593a25163", "631a39569", "583a22763"})
      add(key);
  }

  void add(int serial, int code) {
    char key[32];
    // Codes are padded to three digits: serial 667 with code 45 gives "667a045".
    std::snprintf(key, sizeof key, "%da%03d", serial, code);
    add(key);
  }
  void add(const std::string& key) { glyphs_.add(key, kGlyphWidth, 14); }

  std::vector<Placed> placed(const myBitmapFont& font) const {
    std::vector<Placed> out;
    for (int i = 0; i < font.numChildren(); ++i) {
      auto* image = dynamic_cast<const platform::Image*>(font.getChildAt(i));
      EXPECT_NE(image, nullptr);
      // A failed EXPECT does not end the function, so a child that is no image has to be skipped
      // before it is used.
      if (!image) continue;
      EXPECT_EQ(image->y(), 0);
      out.push_back({glyphs_.keyOf(image->texture()), image->x()});
    }
    return out;
  }

 private:
  GlyphKeys glyphs_;
};

struct LayoutCase {
  const char* name;
  std::string text;
  std::vector<Placed> expected;
};

}  // namespace

TEST_F(myBitmapFontTest, LaysOutTextAtTheGlyphPositions) {
  // Russian letters are lowered by 848 and small ones then become capitals. For the second letter
  // of the Russian word, 1091 - 848 = 243, and its capital is 32 below at 211. A small German
  // umlaut takes the same last step, from 228 to 196. In "ARCHER 2" the last R stands at 50, the
  // pen moves to 60, and the space puts the digit at 64.
  const std::vector<LayoutCase> cases = {
      {"latin with a space",
       "ARCHER 2",
       {{"679a065", 0},
        {"696a082", 10},
        {"681a067", 20},
        {"686a072", 30},
        {"683a069", 40},
        {"696a082", 50},
        {"671a050", 64}}},
      {"lower case draws capitals",
       "archer",
       {{"679a065", 0},
        {"696a082", 10},
        {"681a067", 20},
        {"686a072", 30},
        {"683a069", 40},
        {"696a082", 50}}},
      {"minus, dot and digits",
       "-.09",
       {{"667a045", 0}, {"668a046", 10}, {"669a048", 20}, {"678a057", 30}}},
      {"russian, lowered by 848",
       "Лучник",
       {{"646a203", 0},
        {"654a211", 10},
        {"658a215", 20},
        {"648a205", 30},
        {"643a200", 40},
        {"645a202", 50}}},
      {"first and last cyrillic capitals", "АЯ", {{"635a192", 0}, {"666a223", 10}}},
      {"ukrainian I has no glyph and takes no room", "ліс", {{"646a203", 0}, {"652a209", 10}}},
      {"german umlauts share the cyrillic glyphs",
       "Bär Über",
       {{"680a066", 0},
        {"639a196", 10},
        {"696a082", 20},
        {"663a220", 34},
        {"680a066", 44},
        {"683a069", 54},
        {"696a082", 64}}},
      {"chinese, one glyph per character",
       "弓箭手",
       {{"589a24339", 0}, {"616a31661", 10}, {"593a25163", 20}}},
      {"chinese outside the set draws nothing", "骑中士", {{"631a39569", 0}, {"583a22763", 10}}},
      {"unknown characters take no room", "A!?%B", {{"679a065", 0}, {"680a066", 10}}},
      {"spaces only move the pen", "  A", {{"679a065", 8}}},
      {"beyond the first plane and broken bytes",
       "A\xF0\x9F\x98\x80\xFF"
       "B",
       {{"679a065", 0}, {"680a066", 10}}},
      {"empty", "", {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto font = std::make_shared<myBitmapFont>(c.text);
    EXPECT_EQ(placed(*font), c.expected);
  }
}

TEST_F(myBitmapFontTest, WidthEndsAtTheLastGlyph) {
  // The second glyph starts at 10 and counts with its full width: 10 + 10.5 = 20.5.
  EXPECT_DOUBLE_EQ(myBitmapFont("AB").width(), 20.5);
  EXPECT_DOUBLE_EQ(myBitmapFont("").width(), 0);
}

TEST_F(myBitmapFontTest, LogsTheCodeOfACharacterWithoutGlyph) {
  platform::Log::startCapture();
  myBitmapFont font("І");
  std::string log = platform::Log::stopCapture();
  EXPECT_EQ(font.numChildren(), 0);
  // The log holds the lowered code: the Ukrainian letter is 1030, and 1030 - 848 = 182.
  EXPECT_NE(log.find("182"), std::string::npos) << log;
}

TEST_F(myBitmapFontTest, GlyphMissingFromTheStoreIsSkippedAndThePenStays) {
  // Empties the store the fixture filled. B is not put back, and C at 10 shows that it took no
  // room.
  myAtlases::Reset();
  add("679a065");
  add("681a067");
  myBitmapFont font("ABC");
  EXPECT_EQ(placed(font), (std::vector<Placed>{{"679a065", 0}, {"681a067", 10}}));
}

TEST_F(myBitmapFontTest, SetStringReplacesTheGlyphsAndKeepsTheCase) {
  myBitmapFont font("AB");
  // Shared ownership keeps the old glyph alive after its removal, so its parent can be checked.
  auto old = font.getChildPtrAt(0);
  font.setString("Cd");
  // Unlike the constructor, setString does not turn small letters into capitals, so "d" finds no
  // glyph and only C is drawn.
  EXPECT_EQ(placed(font), (std::vector<Placed>{{"681a067", 0}}));
  EXPECT_EQ(old->parent(), nullptr);
}

TEST_F(myBitmapFontTest, DisposeRemovesEveryGlyph) {
  myBitmapFont font("ABC");
  font.dispose();
  EXPECT_EQ(font.numChildren(), 0);
}

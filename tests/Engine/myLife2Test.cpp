/*
 * Checks which picture a myLife2 bar draws for a health percentage or a garrison count. A bar is
 * made for a unit of a given layer over fake art, then shownKey turns its current texture back
 * into an art key to compare. The bar remembers the frame it drew last, so earlier calls on the
 * same bar matter.
 */
#include "Engine/myLife2.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DecorationTestKit.h"

namespace {

// Health frames 0 to 9 of the land units' set, garrison frames 0 to 6 of the land units' and of
// the buildings' sets.
FakeArt art() {
  return FakeArt{"9a000",  "10a001", "11a002", "12a003",  "13a004",  "14a005", "15a006",
                 "16a007", "17a008", "18a009", "19a010",  "20a011",  "21a012", "22a013",
                 "23a014", "24a015", "25a016", "205a013", "208a016", "352a003"};
}

// Compares the texture with one name after another, so this list has to match the one in art(). No
// picture gives nullopt, and a picture under none of the names gives "unknown", which fails the
// comparison.
std::optional<std::string> shownKey(const myLife2& bar) {
  if (!bar.picture()) return std::nullopt;
  for (const char* key : {"9a000",  "10a001", "11a002", "12a003",  "13a004",  "14a005", "15a006",
                          "16a007", "17a008", "18a009", "19a010",  "20a011",  "21a012", "22a013",
                          "23a014", "24a015", "25a016", "205a013", "208a016", "352a003"}) {
    if (FakeArt::is(bar.picture()->texture(), key)) return key;
  }
  return "unknown";
}

}  // namespace

TEST(myLife2Test, HealthFrameByPercentage) {
  const FakeArt fake = art();
  const DecoratedUnit unit(1, 2);
  struct Case {
    double percentage;
    std::optional<std::string> key;
  };
  // A new bar counts frame 0 as drawn, so anything below 10 per cent draws nothing yet.
  for (const Case& c :
       {Case{100, "18a009"}, Case{95, "18a009"}, Case{90, "18a009"}, Case{89.9, "17a008"},
        Case{10, "10a001"}, Case{9.9, std::nullopt}, Case{-20, std::nullopt}}) {
    // A new bar for each case, since the last frame drawn would carry over. 89.9 is cut to frame
    // 8, and 100 stays at the last frame, 9.
    myLife2 bar(unit);
    bar.SetLife(c.percentage);
    EXPECT_EQ(shownKey(bar), c.key) << c.percentage;
  }
}

TEST(myLife2Test, FallsToFrameZeroAndResetsToFull) {
  const FakeArt fake = art();
  const DecoratedUnit unit(1, 2);
  myLife2 bar(unit);
  EXPECT_DOUBLE_EQ(bar.x(), 3);
  EXPECT_DOUBLE_EQ(bar.y(), 4);
  EXPECT_FALSE(bar.touchable());
  // Frame 5 is drawn first, so that the fall to frame 0 is a change and gets drawn.
  bar.SetLife(55);
  EXPECT_EQ(shownKey(bar), "14a005");
  bar.SetLife(-5);
  EXPECT_EQ(shownKey(bar), "9a000");
  bar.Reset();
  EXPECT_EQ(shownKey(bar), "18a009");
  EXPECT_EQ(bar.numChildren(), 1);
}

TEST(myLife2Test, GarrisonFramesByCountAndLayer) {
  const FakeArt fake = art();
  const DecoratedUnit soldierLayer(1, 1);
  const DecoratedUnit tower(2, 1);
  const DecoratedUnit tall(4, 1);
  struct Case {
    const DecoratedUnit* owner;
    int32_t count;
    std::string key;
  };
  for (const Case& c :
       {Case{&soldierLayer, 3, "22a013"}, Case{&soldierLayer, 6, "25a016"},
        Case{&soldierLayer, 9, "25a016"}, Case{&tower, 3, "205a013"}, Case{&tower, 6, "208a016"}}) {
    // Garrison frames follow the ten health frames: a count of 3 gives a013, and 9 stops at a016
    // just as 6 does.
    myLife2 bar(*c.owner, 6, myLife2::TypePassengers);
    bar.ShowIndex(c.count);
    EXPECT_EQ(shownKey(bar), c.key) << c.count << " in layer " << c.owner->layer;
  }
  myLife2 health(tall);
  health.ShowIndex(3);
  EXPECT_EQ(shownKey(health), "352a003");
}

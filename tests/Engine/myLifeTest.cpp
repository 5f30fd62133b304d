#include "Engine/myLife.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DecorationTestKit.h"
#include "platform/Image.h"

namespace {

// Cells of the land units' set and of the last set.
FakeArt art() {
  return FakeArt{"2a000",   "3a001",   "5a003",   "6a004",   "7a005",
                 "342a000", "343a001", "345a003", "346a004", "347a005"};
}

// The fill key of every cell, and checks that each lies on its background.
std::vector<std::string> fills(const myLife& bar, const std::string& background) {
  std::vector<std::string> out;
  for (int i = 0; i + 1 < bar.numChildren(); i += 2) {
    const auto* slot = dynamic_cast<const platform::Image*>(bar.getChildAt(i));
    const auto* fill = dynamic_cast<const platform::Image*>(bar.getChildAt(i + 1));
    EXPECT_TRUE(slot && FakeArt::is(slot->texture(), background));
    EXPECT_DOUBLE_EQ(slot->x(), 8.0 * (i / 2));
    EXPECT_DOUBLE_EQ(fill->x(), slot->x());
    for (const char* key :
         {"3a001", "5a003", "6a004", "7a005", "343a001", "345a003", "346a004", "347a005"}) {
      if (FakeArt::is(fill->texture(), key)) out.push_back(key);
    }
  }
  return out;
}

using Keys = std::vector<std::string>;

}  // namespace

TEST(myLifeTest, PassengerCellsFilledBlueTheRestWhite) {
  const FakeArt fake = art();
  const DecoratedUnit airship(8, 1);
  myLife bar(airship, 8);
  // Nobody aboard at creation: no cells until the first passenger boards.
  bar.ShowIndex(0);
  EXPECT_EQ(bar.numChildren(), 0);

  bar.ShowIndex(3);
  EXPECT_EQ(fills(bar, "2a000"),
            Keys({"7a005", "7a005", "7a005", "3a001", "3a001", "3a001", "3a001", "3a001"}));
  bar.ShowIndex(0);
  EXPECT_EQ(fills(bar, "2a000"), Keys(8, "3a001"));
}

TEST(myLifeTest, OtherTypesShowGreenAndRedInTheirLayersSet) {
  const FakeArt fake = art();
  const DecoratedUnit tall(4, 1);
  myLife bar(tall, 4, 2);
  bar.SetLife(50);
  EXPECT_EQ(fills(bar, "342a000"), Keys({"345a003", "345a003", "346a004", "346a004"}));
  bar.Reset();
  EXPECT_EQ(fills(bar, "342a000"), Keys(4, "345a003"));
}

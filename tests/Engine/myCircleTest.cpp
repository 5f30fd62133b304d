/*
 * Checks which ring picture myCircle chooses for a unit and what becomes of the health bar it
 * shows. The bar is made by the first ShowHealth on a ready unit, then hidden, reset and shown
 * again as the same object until Dispose drops it.
 */
#include "Engine/myCircle.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "DecorationTestKit.h"
#include "Engine/myLife2.h"

namespace {

FakeArt art() {
  return FakeArt{"35a002", "37a001", "31a001", "34a001", "212a001", "378a002", "18a009", "14a005"};
}

}  // namespace

TEST(myCircleTest, RingBySideBoxAndLayer) {
  const FakeArt fake = art();
  struct Case {
    int32_t side;
    int32_t layer;
    int32_t height;
    bool warUnit;
    std::optional<std::string> key;
  };
  // Side, layer, height and kind all count: side 3 at height 12 gets 31a001 on layer 1 but 212a001
  // on layer 2. The last two cases get no picture, though their box is still measured.
  for (const Case& c : {Case{4, 1, 40, true, "35a002"}, Case{2, 1, 30, true, "37a001"},
                        Case{3, 1, 12, true, "31a001"}, Case{-1, 1, 12, true, "34a001"},
                        Case{3, 2, 12, true, "212a001"}, Case{2, 16, 31, true, "378a002"},
                        Case{1, 1, 40, true, std::nullopt}, Case{2, 1, 40, false, std::nullopt}}) {
    const DecoratedUnit unit(c.layer, c.side, c.height, c.warUnit);
    const myCircle ring(unit, c.side);
    EXPECT_DOUBLE_EQ(ring.myHeight(), c.height);
    EXPECT_DOUBLE_EQ(ring.myWidth(), 16);
    if (c.key) {
      ASSERT_NE(ring.image(), nullptr) << "side " << c.side;
      EXPECT_TRUE(FakeArt::is(ring.image()->texture(), *c.key)) << *c.key;
    } else {
      EXPECT_EQ(ring.image(), nullptr) << "side " << c.side;
    }
  }
}

TEST(myCircleTest, HealthBarOnlyForAReadyObject) {
  const FakeArt fake = art();
  auto unit = std::make_shared<DecoratedUnit>(1, 1);
  unit->preventTechLevel = true;
  auto ring = std::make_shared<myCircle>(*unit, 1);
  unit->addChild(ring);

  ring->ShowHealth(*unit);
  EXPECT_EQ(ring->Life(), nullptr);

  unit->setM_ready(true);
  unit->SetCurrentHealth(55);
  ring->ShowHealth(*unit);
  const myLife2* bar = ring->Life();
  ASSERT_NE(bar, nullptr);
  // The bar hangs on the unit and not on the ring, so hiding or dropping it is work the ring must
  // do itself.
  EXPECT_EQ(bar->parent(), unit.get());
  EXPECT_TRUE(FakeArt::is(bar->picture()->texture(), "14a005"));

  ring->HideHealth();
  EXPECT_FALSE(bar->visible());
  ring->Reset();
  // Reset changes the picture even while the bar is hidden.
  EXPECT_TRUE(FakeArt::is(bar->picture()->texture(), "18a009"));
  ring->ShowHealth(*unit);
  EXPECT_TRUE(bar->visible());
  EXPECT_EQ(ring->Life(), bar);

  ring->Dispose();
  EXPECT_EQ(ring->Life(), nullptr);
  // Ring and bar were both children of the unit; one child is left.
  EXPECT_EQ(unit->numChildren(), 1);
}

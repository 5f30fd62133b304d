/*
 * Puts production, unit, upgrade and market cards and the queue and selection icons under test:
 * what they draw, how they answer touches and what they hand to the production queue. The fixture
 * extends QueueWorld with a touch path onto its stage: show places a card, tap sends a touch
 * through the processor, and the sounds and calls members record the outcome. The helpers
 * pictures, numbers and named read a card's contents back by child type. Tests that queue work go
 * on with tick, so a press can be followed to its second callback and the cost taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "Engine/Numbers.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/additional/ExchangeItem.h"
#include "Engine/Panel/additional/InformationIcon.h"
#include "Engine/Panel/additional/ProductionInformationIcon.h"
#include "Engine/Panel/additional/ProductionItem.h"
#include "Engine/QueueWorld.h"
#include "Engine/Panel/additional/UnitItem.h"
#include "Engine/Panel/additional/UnitsInformationIcon.h"
#include "Engine/Panel/additional/UpgradeItem.h"
#include "Menu/Controlls/myBitmapFont.h"
#include "Menu/Controlls/myBitmapNumericalFont.h"
#include "platform/Image.h"
#include "platform/TouchProcessor.h"
#include "support/TouchDriver.h"

namespace {

class ProductionTilesTest : public QueueWorld {
 protected:
  void SetUp() override {
    QueueWorld::SetUp();
    // The cards sound through the command panel's hook.
    DownPanel::soundPlayer = [this](int32_t id) { sounds.push_back(id); };
    // Each key gets a texture of the same size, 150 by 114. A card placed at (100, 100) therefore
    // reaches to about (250, 214), which takes in the tap at (150, 150) and leaves (600, 600) far
    // outside.
    for (const char* key : {"412a000", "733a000", "763a000", "734a000", "764a000", "748a000",
                            "752a000", "774a001", "775a002", "776a002", "777a001"})
      myAtlases::AddTexture(key, platform::Texture::fromSize(150, 114));
  }

  // The card on the stage at (100, 100), pressed through real touches.
  template <class Tile>
  Tile& show(std::shared_ptr<Tile> tile) {
    tile->setPosition(100, 100);
    stage.addChild(tile);
    // The fixture keeps its own share of the tile, so the returned reference stays valid for the
    // whole test even if the tile leaves the stage.
    shown.push_back(tile);
    return *tile;
  }
  // Only the sounds of the press itself count.
  void tap() {
    // Clearing here means that after several taps the list holds the sounds of the last one only.
    sounds.clear();
    finger.tap(150, 150);
  }

  // Collects the names of the images in child order, and the expectations compare that order too.
  // Only direct children of _contents are looked at, so a picture nested deeper would not be
  // listed.
  static std::vector<std::string> pictures(const ProductionItem& tile) {
    std::vector<std::string> keys;
    for (int i = 0; i < tile._contents->numChildren(); ++i)
      if (auto* image = dynamic_cast<const platform::Image*>(tile._contents->getChildAt(i)))
        keys.push_back(image->name());
    return keys;
  }
  // Returns the texts as drawn, sign included, so a market card gives "-150" and not 150.
  static std::vector<std::string> numbers(const ProductionItem& tile) {
    std::vector<std::string> texts;
    for (int i = 0; i < tile._contents->numChildren(); ++i)
      if (auto* number = dynamic_cast<const myBitmapNumericalFont*>(tile._contents->getChildAt(i)))
        texts.push_back(number->text());
    return texts;
  }
  // Tells a name from a cost by the font class alone. This needs the numerical font not to be a
  // myBitmapFont: the market cards carry numbers and are still expected to have no name.
  static bool named(const ProductionItem& tile) {
    for (int i = 0; i < tile._contents->numChildren(); ++i)
      if (dynamic_cast<const myBitmapFont*>(tile._contents->getChildAt(i))) return true;
    return false;
  }

  // Declared before finger, which is built from it; members are initialised in declaration order.
  platform::TouchProcessor touches{&stage};
  TouchDriver finger{touches};
  std::vector<std::shared_ptr<platform::DisplayObject>> shown;
  int calls = 0;
  // Counts into calls of this fixture, so tests that need a count pass it and the others pass an
  // empty callback.
  ProductionItem::Callback counting = [this] { ++calls; };
};

TEST_F(ProductionTilesTest, ABuildingCardShowsCostAndNameAndPressesThroughTriggered) {
  ProductionItem& tile = show(std::make_shared<ProductionItem>(nullptr, M::cFarm, counting));
  EXPECT_EQ(tile.Code, M::cFarm);
  EXPECT_EQ(pictures(tile).front(), "412a000");
  // Index 0 is the gold cost and index 1 the wood cost. Taking them from the table keeps the test
  // valid when prices change, and comparing whole vectors also rules out a third number.
  const std::vector<std::string> costs = {std::to_string(UnitSettings::GetCost(M::cFarm, 0)),
                                          std::to_string(UnitSettings::GetCost(M::cFarm, 1))};
  EXPECT_EQ(numbers(tile), costs);
  EXPECT_TRUE(named(tile));
  // The state is empty until the first touch; "up" appears only after a press has ended.
  EXPECT_EQ(tile.state(), "");
  tap();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tile.state(), "up");
  EXPECT_EQ(sounds, std::vector<int32_t>{ProductionItem::S_menu_cancel});
}

TEST_F(ProductionTilesTest, APressDraggedFarOutsideDoesNothingButOneDraggedBackCounts) {
  ProductionItem& tile = show(std::make_shared<ProductionItem>(nullptr, M::cFarm, counting));
  finger.begin(150, 150);
  EXPECT_EQ(tile.state(), "down");
  EXPECT_DOUBLE_EQ(tile._contents->scaleX(), 0.9);
  finger.move(600, 600);
  // Leaving the card releases it visually while the finger is still down, so the end of the touch
  // out there triggers nothing.
  EXPECT_EQ(tile.state(), "up");
  finger.end(600, 600);
  EXPECT_EQ(calls, 0);
  // The second press goes out and comes back before it ends. Since calls is still 0 from the first
  // one, the 1 expected below belongs to this press alone.
  finger.begin(150, 150);
  finger.move(600, 600);
  finger.move(160, 160);
  EXPECT_EQ(tile.state(), "down");
  finger.end(160, 160);
  EXPECT_EQ(calls, 1);
}

TEST_F(ProductionTilesTest, AnUnknownStateIsRefused) {
  ProductionItem tile(nullptr, M::cFarm, {});
  try {
    tile.setState("pressed");
    // Reached only if setState accepted the word. An exception of another type would pass the
    // catch below and fail the test as well.
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid button state: pressed");
  }
  tile.setState("disabled");
  EXPECT_DOUBLE_EQ(tile._contents->alpha(), 0.5);
}

TEST_F(ProductionTilesTest, AUnitCardPressedThreeTimesQueuesThreeAndRunsItsCallback) {
  Building& barrack = ready(M::cBarrack, 300, 300);
  UnitItem& tile = show(std::make_shared<UnitItem>(&barrack, M::cWarrior, counting));
  tap();
  tap();
  tap();
  // Each press both adds an item and runs the callback at once, before anything has been paid.
  EXPECT_EQ(calls, 3);
  ASSERT_NE(ProductionQueue::GetArrayFor(&barrack), nullptr);
  EXPECT_EQ(ProductionQueue::GetArrayFor(&barrack)->size(), 3u);
  // One sound, not three, because every tap starts with an empty list.
  EXPECT_EQ(sounds, std::vector<int32_t>{ProductionItem::S_menu_cancel});
  // The queue runs the callback again when the head is paid.
  ready<Castle>(M::cCastl, 900, 900);
  money(1, 1000, 1000);
  // Eleven periods pay the eleven shares of one item, so the head completes: calls goes from 3 to
  // 4 and the queue from 3 items to 2.
  tick(11 * kUnitPeriod);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(ProductionQueue::GetArrayFor(&barrack)->size(), 2u);
  // A card whose building has died queues nothing.
  barrack.AddOrder(nullptr, Order::DEAD);
  tick(60);
  tap();
  EXPECT_EQ(ProductionQueue::GetArrayFor(&barrack), nullptr);
  (void)tile;
}

TEST_F(ProductionTilesTest, TheCastleUpgradesThroughItsCardAndTheQueue) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(1, 1000, 1000);
  auto card = std::make_shared<UpgradeItem>(&castle, M::cCastl, 0, counting);
  // The card was given 0 as its level, yet Level carries the castle bit: it is taken from the
  // side's technologies.
  EXPECT_NE(card->Level & Resources::TECH_CASTLE, 0);
  show(card);
  tap();
  EXPECT_TRUE(castle.m_upgradeProgress);
  EXPECT_EQ(calls, 1);
  // The card itself is silent; only the castle's dust may sound.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), ProductionItem::S_menu_cancel), 0);
  // Stops one frame before the eleventh share, so the next tick shows that the level changes on
  // exactly that frame.
  tick(11 * kUpgradePeriod - 1);
  EXPECT_EQ(castle.levelUpgrade, 0);
  tick();
  EXPECT_EQ(castle.levelUpgrade, 1);
  EXPECT_FALSE(castle.m_upgradeProgress);
  EXPECT_TRUE(hasTech(1, Resources::TECH_CASTLE2));
  // One call came from the press and one from the completed item.
  EXPECT_EQ(calls, 2);
  // The upgrade costs 200 gold and 300 wood, so 1000 of each becomes 800 and 700.
  EXPECT_EQ(gold(), 800);
  EXPECT_EQ(wood(), 700);
}

// One technology state and the picture expected for it; a null picture means the card shows no
// upgrade at all.
struct UpgradePictureCase {
  int32_t castle;
  int32_t bits;
  const char* picture;
};

TEST_F(ProductionTilesTest, TheUpgradeCardShowsTheNextUpgradeOfItsFaction) {
  const UpgradePictureCase cases[] = {
      {M::cCastl, Resources::TECH_CASTLE, "774a001"},
      {M::cCastl, Resources::TECH_CASTLE | Resources::TECH_CASTLE2, "775a002"},
      {M::cNcastle, Resources::TECH_CASTLE, "777a001"},
      {M::cNcastle, Resources::TECH_CASTLE | Resources::TECH_CASTLE2, "776a002"},
      {M::cCastl, 0, nullptr},
  };
  for (const UpgradePictureCase& c : cases) {
    SCOPED_TRACE(c.picture ? c.picture : "none");
    const int32_t now = saturatingInt(resource(1, InformPanel::PTech));
    // Technologies are held as a number that can only be added to, so a bit is added only when
    // missing and subtracted only when present. Going from 5 to 6, bit 1 gives -1, bit 2 gives +2
    // and bit 4 is left alone; adding a bit already there would carry into the next. Reading the
    // value once before the loop is enough, as each bit is visited once.
    for (int32_t bit = 1; bit <= Resources::TECH11; bit <<= 1) {
      if ((now & bit) && !(c.bits & bit)) InformPanel::Increase(-bit, InformPanel::PTech, 1);
      if (!(now & bit) && (c.bits & bit)) InformPanel::Increase(bit, InformPanel::PTech, 1);
    }
    // The 99 is a level that must not show through: Level has to equal the bits set above.
    UpgradeItem card(nullptr, c.castle, 99, {});
    EXPECT_EQ(card.Level, c.bits);
    const std::vector<std::string> keys = pictures(card);
    std::vector<std::string> expected = {"412a000"};
    // Without an upgrade the picture is left out and the others keep their order; the costs are
    // still shown.
    if (c.picture) expected.push_back(c.picture);
    expected.push_back("733a000");
    expected.push_back("763a000");
    EXPECT_EQ(keys, expected);
    const std::vector<std::string> costs = {std::to_string(UnitSettings::GetCost(c.castle, 0)),
                                            std::to_string(UnitSettings::GetCost(c.castle, 1))};
    EXPECT_EQ(numbers(card), costs);
  }
}

// The expected pictures and signed numbers of one market card, both in child order.
struct ExchangeCase {
  int32_t code;
  std::vector<std::string> pictures;
  std::vector<std::string> numbers;
};

TEST_F(ProductionTilesTest, TheMarketCardsShowWhatIsPaidAndGainedAndNoName) {
  const ExchangeCase cases[] = {
      {InformPanel::PGold, {"412a000", "734a000", "763a000", "733a000"}, {"-150", "+100"}},
      {InformPanel::PWood, {"412a000", "764a000", "733a000", "763a000"}, {"-150", "+100"}},
      {InformPanel::PArmy, {"412a000", "748a000"}, {"+250"}},
      {InformPanel::PTech, {"412a000", "752a000"}, {"+250"}},
  };
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(c.code);
    ExchangeItem card(nullptr, c.code, {});
    EXPECT_EQ(pictures(card), c.pictures);
    EXPECT_EQ(numbers(card), c.numbers);
    EXPECT_FALSE(named(card));
  }
  // The loop checks only drawing, with empty callbacks; this card goes on the stage to check the
  // press.
  ExchangeItem& card = show(std::make_shared<ExchangeItem>(nullptr, InformPanel::PGold, counting));
  tap();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sounds, std::vector<int32_t>{ProductionItem::S_menu_cancel});
  (void)card;
}

TEST_F(ProductionTilesTest, TheQueueIconCountsItsItemsAndLeavesAtZero) {
  // A parent of its own lets the test see the icon remove itself. The local pointer keeps the icon
  // alive afterwards, so its parent can still be asked for.
  auto row = std::make_shared<platform::Sprite>();
  auto icon = std::make_shared<ProductionInformationIcon>("412a000", 1, &juggler);
  row->addChild(icon);
  EXPECT_EQ(icon->count(), 1);
  // A single item has no label; it is made when the second one is added and stays when the count
  // falls back to 1.
  EXPECT_EQ(icon->label(), nullptr);
  icon->AddItem();
  ASSERT_NE(icon->label(), nullptr);
  EXPECT_EQ(icon->label()->text(), "2");
  EXPECT_FALSE(icon->progress()->visible());
  icon->play(0);
  EXPECT_TRUE(icon->progress()->visible());
  EXPECT_TRUE(icon->progress()->isPlaying());
  icon->Down();
  EXPECT_EQ(icon->label()->text(), "1");
  icon->Down();
  EXPECT_EQ(icon->parent(), nullptr);
  EXPECT_EQ(row->numChildren(), 0);
}

TEST_F(ProductionTilesTest, ACompletedItemLowersItsQueueIcon) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(1, 500, 500);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  auto icon = std::make_shared<ProductionInformationIcon>("412a000", 1, &juggler);
  icon->AddItem();
  // Both items are tracked before any frame runs. When the first completes, the count of 2 falls
  // to 1 without anyone calling Down here.
  for (const auto& item : *ProductionQueue::GetArrayFor(&castle)) icon->Track(*item);
  tick(11 * kUnitPeriod);
  EXPECT_EQ(icon->count(), 1);
}

TEST_F(ProductionTilesTest, TheSelectionIconsHoldTheirUnitsThroughHandles) {
  myUnit& first = soldier(M::cWarrior, 300, 300, 1);
  myUnit& second = soldier(M::cWarrior, 400, 300, 1);
  auto icon = std::make_shared<UnitsInformationIcon>("412a000", M::cWarrior);
  EXPECT_EQ(icon->Code(), M::cWarrior);
  EXPECT_DOUBLE_EQ(icon->scaleX(), 0.5);
  icon->AddUnit(&first);
  icon->AddUnit(&second);
  icon->CompleteTexts();
  ASSERT_NE(icon->countLabel(), nullptr);
  EXPECT_EQ(icon->countLabel()->text(), "2");
  EXPECT_EQ(icon->Units(), (std::vector<myUnit*>{&first, &second}));
  // A unit handed out again by the pool is not the one selected.
  second.Reset();
  // The memory of second still exists after Reset, so a plain pointer would go on matching; the
  // handle no longer does.
  EXPECT_EQ(icon->Units(), std::vector<myUnit*>{&first});
  // At half scale a picture of 150 by 114 covers 75 by 57, which from (100, 100) still reaches the
  // tap at (150, 150).
  show(icon);
  // This icon takes no callback and reports a press only as an event. It also plays no sound,
  // unlike the production cards.
  icon->addEventListener(platform::Event::TRIGGERED, [this](platform::Event&) { ++calls; });
  tap();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ProductionTilesTest, TheSelectedUnitsIconIsShownAtSixTenths) {
  InformationIcon icon("412a000", M::cWarrior);
  EXPECT_EQ(icon.Code, M::cWarrior);
  EXPECT_EQ(icon.texture(), "412a000");
  ASSERT_EQ(icon.numChildren(), 1);
  // The scale sits on the picture inside, whereas the selection icon above is scaled as a whole.
  EXPECT_DOUBLE_EQ(icon.getChildAt(0)->scaleX(), 0.6);
}

}  // namespace

#include "Menu/NetGameItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "support/TouchDriver.h"

namespace {

// Two rows one under the other on a bare stage; a listener above them counts the picks.
struct RowStage : testing::Test {
  platform::Stage stage{1280, 720};
  platform::TouchProcessor touches{&stage};
  TouchDriver finger{touches};
  std::shared_ptr<NetGameItem> first = std::make_shared<NetGameItem>("Alpha 1", 17);
  std::shared_ptr<NetGameItem> second = std::make_shared<NetGameItem>("Beta", 0);
  int picked = 0;

  RowStage() {
    second->setY(NetGameItem::Height);
    stage.addChild(first);
    stage.addChild(second);
    stage.addEventListener(platform::Event::TRIGGERED, [this](platform::Event&) { ++picked; });
  }
};

TEST_F(RowStage, ATouchThatBeganOnTheRowPicksItWhereverItEnds) {
  finger.tap(100, 30);
  EXPECT_EQ(picked, 1);
  // A drag of the list that starts on a row still picks it.
  finger.drag(100, 30, 900, 700);
  EXPECT_EQ(picked, 2);
  // A touch that began beside the rows picks none, even when it ends on one.
  finger.drag(900, 700, 100, 30);
  EXPECT_EQ(picked, 2);
}

TEST_F(RowStage, TheHighlightShowsOnlyWhileSelected) {
  EXPECT_EQ(first->width(), NetGameItem::Width);
  EXPECT_EQ(first->height(), NetGameItem::Height);
  EXPECT_FALSE(first->isSelected());
  first->Select();
  EXPECT_TRUE(first->isSelected());
  EXPECT_FALSE(second->isSelected());
  first->deSelect();
  EXPECT_FALSE(first->isSelected());
  EXPECT_EQ(first->title, "Alpha 1");
  EXPECT_EQ(first->idGame, 17);
}

TEST_F(RowStage, TheTitleTakesNoTouchOfItsOwn) {
  platform::DisplayObject* hit = stage.hitTest({100, 30});
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit->name(), "title");
  EXPECT_TRUE(hit == first.get() || hit->parent() == first.get());
}

}  // namespace

TEST(NetGameItemPage, RowsAreTitleAndIdPairs) {
  using Rows = std::vector<std::pair<std::string, int32_t>>;
  const struct {
    std::string page;
    Rows rows;
  } cases[] = {
      {"", {}},
      {"A|1|B|2", {{"A", 1}, {"B", 2}}},
      {"A|1|B", {{"A", 1}, {"B", 0}}},
      {"A|1|", {{"A", 1}}},
      {"A|x|B|-1", {{"A", 0}, {"B", -1}}},
      {"A|12ab", {{"A", 0}}},
      {"|7", {{"", 7}}},
  };
  for (const auto& c : cases) EXPECT_EQ(NetGameItem::PageRows(c.page), c.rows) << c.page;
}

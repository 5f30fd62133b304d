/*
 * Checks where layouts place the children of a group and which content size the group reports.
 * Each row of kCases holds a way to make a layout, a view size, the item sizes and the expected
 * result; one test builds a fresh group for each row and compares. The other tests cover children
 * that are removed or hidden, and items whose bounds differ from their plain size and origin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/FlowLayout.h"
#include "platform/HorizontalLayout.h"
#include "platform/LayoutGroup.h"
#include "platform/Quad.h"
#include "platform/VerticalLayout.h"

using namespace platform;

namespace {

struct Size {
  double width, height;
};

// Needs one position for each item, since the test reads both lists with the same index. A view
// size of 0 means that side sets no limit. The layout is made by a function so that each run gets
// its own.
struct LayoutCase {
  const char* what;
  std::function<std::shared_ptr<Layout>()> make;
  Size view;
  std::vector<Size> items;
  std::vector<Point> positions;
  Point content;
};

// Applies the settings shared by all layouts. With padding 2 and V::Middle, a 10 high item in a 30
// high row sits at 2 + (30 - 10) / 2 = 12.
std::shared_ptr<Layout> configured(std::shared_ptr<Layout> layout, double gap, double padding,
                                   Layout::HorizontalAlign h = Layout::HorizontalAlign::Left,
                                   Layout::VerticalAlign v = Layout::VerticalAlign::Top) {
  layout->setGap(gap);
  layout->setPadding(padding);
  layout->setHorizontalAlign(h);
  layout->setVerticalAlign(v);
  return layout;
}

// Here gap separates the items of a row and verticalGap the rows. With 10 and 5 in a width of 100,
// two 40 wide items take 90 and a third would need 140, so it wraps to y = 30 + 5 = 35. The 90
// wide item does not fit beside it and goes to 35 + 20 + 5 = 60.
std::shared_ptr<Layout> flow(double gap, double verticalGap, Layout::HorizontalAlign h,
                             Layout::VerticalAlign v) {
  auto layout = std::make_shared<FlowLayout>();
  // Set while the pointer is still typed as a FlowLayout, since configured() returns the base
  // type.
  layout->setVerticalGap(verticalGap);
  return configured(layout, gap, 0, h, v);
}

using H = Layout::HorizontalAlign;
using V = Layout::VerticalAlign;

// With gap 5 and padding 10, the second item is at 10 + 20 + 5 = 35 and the content is 35 + 30 +
// 10 = 75 high. At the bottom right of a 100 by 100 view, the 50 high column starts at y = 50 and
// its 50 wide item at x = 50. In the centred flow, the first row is 80 wide and starts at 10, the
// second is 60 wide and starts at 20. The content size covers the items and the padding, not the
// view.
const LayoutCase kCases[] = {
    {"vertical, no gap",
     [] { return std::make_shared<VerticalLayout>(); },
     {0, 0},
     {{200, 210}, {200, 210}, {200, 210}},
     {{0, 0}, {0, 210}, {0, 420}},
     {200, 630}},
    {"vertical, gap and padding",
     [] { return configured(std::make_shared<VerticalLayout>(), 5, 10); },
     {0, 0},
     {{50, 20}, {80, 30}},
     {{10, 10}, {10, 35}},
     {100, 75}},
    {"vertical, centred across the view",
     [] { return configured(std::make_shared<VerticalLayout>(), 0, 0, H::Center); },
     {100, 0},
     {{50, 20}, {80, 30}},
     {{25, 0}, {10, 20}},
     {80, 50}},
    {"vertical, short column at the bottom of the view",
     [] { return configured(std::make_shared<VerticalLayout>(), 0, 0, H::Right, V::Bottom); },
     {100, 100},
     {{50, 20}, {80, 30}},
     {{50, 50}, {20, 70}},
     {80, 50}},
    {"horizontal, gap",
     [] { return configured(std::make_shared<HorizontalLayout>(), 4, 0); },
     {0, 0},
     {{10, 10}, {20, 30}, {5, 5}},
     {{0, 0}, {14, 0}, {38, 0}},
     {43, 30}},
    {"horizontal, middle",
     [] { return configured(std::make_shared<HorizontalLayout>(), 0, 2, H::Left, V::Middle); },
     {0, 0},
     {{10, 10}, {20, 30}},
     {{2, 12}, {12, 2}},
     {34, 34}},
    {"flow, wraps at the view's width",
     [] { return flow(10, 5, H::Left, V::Top); },
     {100, 0},
     {{40, 20}, {40, 30}, {40, 20}, {90, 10}},
     {{0, 0}, {50, 0}, {0, 35}, {0, 60}},
     {90, 70}},
    {"flow, rows centred, items at the row's bottom",
     [] { return flow(0, 0, H::Center, V::Bottom); },
     {100, 0},
     {{40, 20}, {40, 30}, {60, 10}},
     {{10, 10}, {50, 0}, {20, 30}},
     {80, 40}},
    {"flow, no width never wraps",
     [] { return flow(1, 0, H::Left, V::Top); },
     {0, 0},
     {{40, 20}, {40, 20}, {40, 20}},
     {{0, 0}, {41, 0}, {82, 0}},
     {122, 20}},
};

TEST(LayoutGroupTest, PlacesChildrenAsEachLayoutSays) {
  for (const LayoutCase& c : kCases) {
    LayoutGroup group;
    group.setViewSize(c.view.width, c.view.height);
    std::vector<std::shared_ptr<Quad>> quads;
    for (const Size& s : c.items) quads.push_back(std::make_shared<Quad>(s.width, s.height));
    group.setLayout(c.make());
    // The layout is already set, so the positions below are read right after the last add, with no
    // call to validate().
    for (const auto& q : quads) group.addChild(q);
    for (std::size_t i = 0; i < quads.size(); ++i) {
      EXPECT_DOUBLE_EQ(quads[i]->x(), c.positions[i].x) << c.what << ", item " << i;
      EXPECT_DOUBLE_EQ(quads[i]->y(), c.positions[i].y) << c.what << ", item " << i;
    }
    EXPECT_DOUBLE_EQ(group.contentSize().x, c.content.x) << c.what;
    EXPECT_DOUBLE_EQ(group.contentSize().y, c.content.y) << c.what;
  }
}

TEST(LayoutGroupTest, RemovedAndHiddenChildrenLeaveNoGap) {
  LayoutGroup group;
  group.setLayout(std::make_shared<VerticalLayout>());
  auto a = std::make_shared<Quad>(10, 10), b = std::make_shared<Quad>(10, 20),
       c = std::make_shared<Quad>(10, 30);
  group.addChild(a);
  group.addChild(b);
  group.addChild(c);
  EXPECT_DOUBLE_EQ(c->y(), 30);
  // b and c close up: b moves to 0 and c to 20, the height of b.
  group.removeChild(a.get());
  EXPECT_DOUBLE_EQ(b->y(), 0);
  EXPECT_DOUBLE_EQ(c->y(), 20);
  b->setVisible(false);
  // Called after the visibility change before the position is read; the add and remove above are
  // checked without it.
  group.validate();
  EXPECT_DOUBLE_EQ(c->y(), 0);
}

TEST(LayoutGroupTest, PlacesItemsByTheirBounds) {
  LayoutGroup group;
  group.setLayout(std::make_shared<HorizontalLayout>());
  auto pivoted = std::make_shared<Quad>(20, 20);
  // The pivot moves the quad's bounds to start at -10, so x = 10 puts its left edge at 0. The
  // scaled quad is 10 * 2 = 20 wide and follows at x = 20, which makes the content 40 wide.
  pivoted->setPivotX(10);
  pivoted->setPivotY(10);
  auto scaled = std::make_shared<Quad>(10, 10);
  scaled->setScale(2);
  group.addChild(pivoted);
  group.addChild(scaled);
  EXPECT_DOUBLE_EQ(pivoted->x(), 10);
  EXPECT_DOUBLE_EQ(pivoted->y(), 10);
  EXPECT_DOUBLE_EQ(scaled->x(), 20);
  EXPECT_DOUBLE_EQ(group.contentSize().x, 40);
}

}  // namespace

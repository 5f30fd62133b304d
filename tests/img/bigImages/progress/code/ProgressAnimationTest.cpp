/*
 * Checks the loading panel through its label: the starting look, how messages replace or extend
 * the text, disposal, and that the text is really drawn.
 */
#include <gtest/gtest.h>

#include "img/bigImages/progress/code/ProgressAnimation.h"

using img::bigImages::progress::code::ProgressAnimation;

TEST(ProgressPanelTest, NewPanelShowsProgressInAGreenBox) {
  ProgressAnimation panel;
  ASSERT_NE(panel.label(), nullptr);
  EXPECT_EQ(panel.getChildByName("label"), panel.label());
  EXPECT_EQ(panel.label()->text(), "Progress");
  EXPECT_EQ(panel.label()->color(), 0x117511u);
  EXPECT_EQ(panel.label()->x(), 30);
  EXPECT_EQ(panel.label()->y(), 30);
  platform::Rectangle bounds = panel.getBounds(&panel);
  // The bounds are measured in the panel's own coordinates: a 400 x 400 area whose corner
  // coincides with the label's position.
  EXPECT_EQ(bounds, (platform::Rectangle{30, 30, 400, 400}));
}

TEST(ProgressPanelTest, MessageReplacesAndMessageAddAppendsALine) {
  ProgressAnimation panel;
  panel.Message("load atlases 37 % ...");
  EXPECT_EQ(panel.label()->text(), "load atlases 37 % ...");
  panel.MessageAdd("download 5 %");
  EXPECT_EQ(panel.label()->text(), "load atlases 37 % ...\ndownload 5 %");
  panel.Message("");
  EXPECT_EQ(panel.label()->text(), "");
  panel.MessageAdd("x");
  // The line break is added even when the text is empty, so the first line stays blank.
  EXPECT_EQ(panel.label()->text(), "\nx");
}

TEST(ProgressPanelTest, DisposeRemovesTheLabel) {
  ProgressAnimation panel;
  panel.dispose();
  EXPECT_EQ(panel.numChildren(), 0);
  EXPECT_EQ(panel.label(), nullptr);
  // A message arriving after disposal must be tolerated although the label is gone.
  panel.Message("late");
}

// The loading percentage is drawn in the panel, not only kept.
TEST(ProgressPanelTest, TheMessageIsDrawnAsText) {
  ProgressAnimation panel;
  panel.Message("load atlases 37 % ...");
  EXPECT_FALSE(panel.label()->textBounds().isEmpty());
  EXPECT_GT(panel.label()->texture().width(), 0);
  // Clearing the text must also empty the measured bounds, so the earlier message does not linger.
  panel.Message("");
  EXPECT_TRUE(panel.label()->textBounds().isEmpty());
}

// The command panel of a running game as the software renderer draws it, with a finished castle
// selected: the panel sits on the bottom edge, and its worker and upgrade tiles put ink of their
// own on the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Resources.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Primitives/Building.h"
#include "Units/MemoryManager.h"
#include "platform/Bitmap.h"
#include "support/GameRun.h"

namespace {

int changedIn(const platform::Bitmap& a, const platform::Bitmap& b, platform::Rectangle box) {
  int count = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x)
      count += a.pixelAt(x, y) != b.pixelAt(x, y);
  return count;
}

std::shared_ptr<platform::Bitmap> shoot(GameRun& run) {
  run.runtime().setKeepFrames(true);
  run.frame();
  run.runtime().setKeepFrames(false);
  return run.runtime().lastFrame();
}

TEST(DownPanelScreenshotTest, ASelectedCastleShowsItsTilesOnTheBottomEdge) {
  GameRun run;
  run.app().addMap(
      "meadow",
      TmxText({"grass1.png"}, {{"terrain", std::vector<std::string>(40, std::string(60, 'a'))}}));
  ASSERT_TRUE(run.reachMenu());
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", "meadow");
  record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
  ASSERT_TRUE(run.startMission(record));
  WARWorld& world = *run.world();
  // The bare field changes no ledger, so the technology brings the top bar and its panel.
  InformPanel::Increase(Resources::TECH_BARRACK, InformPanel::PTech, 1);
  DownPanel* panel = DownPanel::getInstance();
  ASSERT_NE(panel, nullptr);
  auto castle = MemoryManager::CreateUnit(MemoryManager::cCastl, 200, 150, 1);
  ASSERT_NE(castle, nullptr);
  world.AddObject(castle);
  dynamic_cast<Building&>(*castle).OnBuild();
  castle->Select(-1);
  run.frame(30);

  ASSERT_TRUE(panel->visible());
  ASSERT_EQ(panel->shownTiles().size(), 2u);
  const std::shared_ptr<platform::Bitmap> full = shoot(run);
  ASSERT_NE(full, nullptr);
  const platform::Rectangle box = panel->getBounds(nullptr);
  EXPECT_NEAR(box.y + box.height, full->height(), 1) << "the panel stands on the bottom edge";
  EXPECT_NEAR(box.width, full->width(), 1) << "and spans the view";

  panel->productionList()->setVisible(false);
  const std::shared_ptr<platform::Bitmap> bare = shoot(run);
  ASSERT_NE(bare, nullptr);
  for (int i = 0; i < 2; ++i) {
    const platform::Rectangle tile = panel->productionList()->getChildAt(i)->getBounds(nullptr);
    EXPECT_GT(changedIn(*full, *bare, tile), tile.width * tile.height / 4) << "tile " << i;
  }
  panel->productionList()->setVisible(true);
  run.shot("down-panel-castle");
}

}  // namespace

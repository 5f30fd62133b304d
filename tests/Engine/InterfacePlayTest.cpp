// The in-game interface as a player meets it in a 1280 x 720 window with mouse and keyboard: the
// whole game as ./play runs it, a mission started from the menu, and the mouse and keys as the
// window system delivers them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/MissionRecord.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "platform/Stage.h"
#include "support/GameRun.h"
#include "support/LegendMeadow.h"

namespace {

constexpr LegendEntry kLegend[] = {{'w', "units/warrior.png"}};

// A meadow larger than the view, so that the view can scroll every way.
constexpr int kColumns = 60;
constexpr int kRows = 40;

class InterfacePlayTest : public testing::Test {
 protected:
  // Starts a mission on a meadow whose rows of warriors are given as (row, line) pairs.
  WARWorld& play(const std::vector<std::pair<int, std::string>>& warriors) {
    run.app().addMap("field", LegendMeadow(kLegend, kColumns, kRows, warriors));
    EXPECT_TRUE(run.reachMenu());
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "field");
    record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
    EXPECT_TRUE(run.startMission(record));
    return *run.world();
  }
  std::vector<myUnit*> warriors(const WARWorld& world) const {
    std::vector<myUnit*> found;
    for (myUnit* unit : world.unitList)
      if (unit->toString() == MemoryManager::cWarrior && unit->IdCommand == 1)
        found.push_back(unit);
    return found;
  }
  // Whether a press at the stage point lands on the unit (or a part of it).
  bool lands(const platform::Point& at, const myUnit& unit) {
    for (platform::DisplayObject* hit = run.runtime().stage().hitTest(at); hit; hit = hit->parent())
      if (hit == &unit) return true;
    return false;
  }
  // Where the map's bottom edge stands on the stage.
  static double mapBottom(const WARWorld& world) {
    return world.MapToStage({0, static_cast<double>(world.ground()->down)}).y;
  }

  GameRun run;
};

// A Shift drag that starts on a unit draws the selection rectangle from there, as one on the
// ground does; the view stands still under it.
TEST_F(InterfacePlayTest, AShiftDragThatBeginsOnAUnitSelectsWhatItEnclosesAndTheViewStays) {
  WARWorld& world = play({{20, "..........................www"}});
  const std::vector<myUnit*> army = warriors(world);
  ASSERT_EQ(army.size(), 3u);
  run.frame(40);
  const platform::Point first = run.onScreen(*army.front());
  const platform::Point last = run.onScreen(*army.back());
  const platform::Point from{first.x - 4, first.y - 4};
  ASSERT_TRUE(lands(from, *army.front())) << "the drag must begin on the unit";
  const double left = world.horizontalScrollPosition(), top = world.verticalScrollPosition();

  run.drag(from, {last.x + 60, last.y + 60}, true);
  ASSERT_TRUE(run.runUntil([&] { return world.CurObj.size() == 3; }, 60));
  for (myUnit* warrior : army) EXPECT_TRUE(warrior->IsSelect);
  EXPECT_EQ(world.horizontalScrollPosition(), left);
  EXPECT_EQ(world.verticalScrollPosition(), top);

  // A Shift click on a unit still selects that unit alone.
  run.frame(50);
  run.drag(run.onScreen(*army.back()), run.onScreen(*army.back()), true);
  ASSERT_TRUE(run.runUntil([&] { return world.CurObj.size() == 1; }, 60));
  EXPECT_EQ(world.CurObj.front(), army.back());
}

// The view scrolls on past the map's bottom edge by the command panel's height, by keys and by
// drags alike, so the last rows can be brought above the panel and their units tapped there.
TEST_F(InterfacePlayTest, TheMapsBottomRowsCanBeBroughtAboveTheCommandPanel) {
  WARWorld& world = play({{5, ".........w"}, {kRows - 1, ".........w"}});
  const DownPanel* panel = DownPanel::getInstance();
  ASSERT_NE(panel, nullptr);
  const double panelTop = panel->y();
  ASSERT_LT(panelTop, 720);
  myUnit* low = nullptr;
  for (myUnit* warrior : warriors(world))
    if (!low || warrior->y() > low->y()) low = warrior;
  ASSERT_NE(low, nullptr);

  for (int i = 0; i < 60; ++i) run.pressKey(SDLK_s);
  EXPECT_LE(mapBottom(world), panelTop + 0.5) << "by keys";
  EXPECT_GT(mapBottom(world), panelTop - 1) << "and no further";

  world.scrollToPosition(0, 0);
  for (int i = 0; i < 8; ++i) run.drag({640, 500}, {640, 60});
  run.frame(60);
  EXPECT_LE(mapBottom(world), panelTop + 0.5) << "by drags";

  ASSERT_LT(run.onScreen(*low).y, panelTop);
  run.tap(run.onScreen(*low));
  EXPECT_EQ(world.CurObj, std::vector<myUnit*>{low}) << "a unit of the last row takes its tap";
  run.frame(20);
  EXPECT_TRUE(panel->visible());
}

// Escape clears the selection and the command panel lets go of the units it showed.
TEST_F(InterfacePlayTest, EscapeClearsTheSelectionAndTheCommandPanel) {
  WARWorld& world = play({{20, "..........................www"}});
  const std::vector<myUnit*> army = warriors(world);
  ASSERT_EQ(army.size(), 3u);
  run.tap(run.onScreen(*army.front()));
  run.frame(20);
  const DownPanel* panel = DownPanel::getInstance();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->visible());
  run.pressKey(SDLK_ESCAPE);
  EXPECT_TRUE(world.CurObj.empty());
  EXPECT_FALSE(army.front()->IsSelect);
  run.frame(5);
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->currentUnit(), nullptr);
}

}  // namespace

// The first mission of each campaign looked at as a player looks at it: one unit of every own
// kind tapped, each with the command panel's strip laid out, a selection of several kinds, the
// top bar's selection buttons and the minimap; then the game saved, loaded and looked at again.
// Every picture the game asks for on the way is in the generated art.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/Panel/UnitsButton.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/HelpWindow.h"
#include "Menu/MinimapItem.h"
#include "Menu/StandartMisions.h"
#include "framework/MissionXML.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "support/GameRun.h"

namespace {

struct Faction {
  const char* name;
  int campaign;
};

void PrintTo(const Faction& faction, std::ostream* out) {
  *out << faction.name;
}

constexpr int kDialogFrames = 60;
// The command panel grows for half a second before it lays out its strip.
constexpr int kPanelFrames = 30;
// The top bar redraws a shown minimap every 60 frames.
constexpr int kMinimapFrames = 130;

class PicturesInPlayTest : public testing::TestWithParam<Faction> {
 protected:
  // The campaign's mission window, its first tile, Start.
  void start(int campaign) {
    MissionXML::ID = campaign;
    auto list = std::make_shared<StandartMisions>();
    run.runtime().stage().addChild(list);
    ASSERT_TRUE(run.runUntil([&] { return list->isCreated(); }, kDialogFrames));
    auto* tile = dynamic_cast<MinimapItem*>(list->container->getChildAt(0));
    ASSERT_NE(tile, nullptr);
    tile->dispatchEventWith(platform::Event::TRIGGERED, true);
    list->OnOK();
    ASSERT_TRUE(run.waitForMap());
  }

  // The tutorial's pages are read and closed.
  void closePages() {
    for (int page = 0; page < 5; ++page) {
      auto* open = dynamic_cast<HelpWindow*>(SimpleRedWindow::GetSimpleRedWindowInstance());
      if (!open) return;
      ASSERT_TRUE(run.runUntil([&] { return open->isCreated(); }, kDialogFrames));
      run.tap(GameRun::centreOf(*open->buttonOk));
    }
  }

  // The panel's close button, as a player clears it away from units at the map's bottom edge.
  void closePanel() {
    DownPanel* panel = DownPanel::getInstance();
    platform::DisplayObject* close = panel ? panel->getChildByName("close") : nullptr;
    if (!close || !panel->visible()) return;
    run.tap(GameRun::centreOf(*close));
    run.frame(kPanelFrames);
  }

  void selectEveryKind() {
    WARWorld& world = *run.world();
    std::map<int32_t, myUnit*> kinds;
    for (myUnit* unit : world.unitList)
      if (!unit->Dead() && unit->IdCommand == 1) kinds.emplace(unit->toString(), unit);
    EXPECT_GE(kinds.size(), 3u) << "workers, soldiers and a castle";
    std::vector<myUnit*> several;
    for (const auto& [code, unit] : kinds) {
      SCOPED_TRACE(code);
      closePanel();
      world.SetFocusOnThisUnit(unit, 0);
      run.frame();
      run.tap(run.onScreen(*unit));
      EXPECT_EQ(world.CurObj, std::vector<myUnit*>{unit});
      run.frame(kPanelFrames);
      if (!unit->isBuilding()) several.push_back(unit);
    }
    world.SelectUnitsArray(several);
    run.frame(kPanelFrames);
    for (const auto& button : InformPanel::getInstance()->unitsButtons) {
      run.tap(GameRun::centreOf(*button));
      run.frame(kPanelFrames);
    }
  }

  void openMinimap() {
    InformPanel& bar = *InformPanel::getInstance();
    run.tap(GameRun::centreOf(*bar.minimapButton));
    ASSERT_NE(bar.radar, nullptr);
    EXPECT_TRUE(run.runUntil([&] { return bar.radar->drawing() != nullptr; }, kMinimapFrames));
  }

  void look() {
    closePages();
    selectEveryKind();
    openMinimap();
  }

  std::vector<std::string> missingPictures() const {
    std::vector<std::string> missing;
    for (const GameRun::Line& line : run.log())
      if (line.text.find("texture is not exists") != std::string::npos)
        missing.push_back(line.text);
    return missing;
  }

  GameRun run;
};

TEST_P(PicturesInPlayTest, EveryPictureAskedForInAMissionAndItsRestoreExists) {
  ASSERT_TRUE(run.reachMenu());
  start(GetParam().campaign);
  look();
  EXPECT_EQ(missingPictures(), std::vector<std::string>{}) << "in the fresh game";

  ASSERT_TRUE(run.world()->SaveState("pictures.sav"));
  // As the load dialog does it: the running game goes, the saved one starts.
  run.game().DestroyWorld();
  ASSERT_TRUE(run.game().RestoreGame("pictures.sav"));
  ASSERT_TRUE(run.waitForMap());
  run.frame();
  ASSERT_TRUE(run.world()->Restore());
  look();
  EXPECT_EQ(missingPictures(), std::vector<std::string>{}) << "in the restored game";
}

INSTANTIATE_TEST_SUITE_P(Campaigns, PicturesInPlayTest,
                         testing::Values(Faction{"Humans", 1}, Faction{"Necromants", 2}),
                         [](const testing::TestParamInfo<Faction>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

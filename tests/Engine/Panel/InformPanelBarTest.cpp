/*
 * Plays the top bar inside a running game and checks its counters, pause dialog, selection
 * buttons, command panel and minimap. A test changes a resource with InformPanel::Increase, which
 * creates the bar, then presses buttons and steps time with frames. The bar's EventTime grows by
 * one with each frame while the game is not paused, and several rules are measured in it, so the
 * frame counts before a press are part of what is tested. The dialogs meet the bar through the
 * game's pause: opening one hides and blurs the bar, closing it brings the bar back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/MissionRecord.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/PointsControll.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/Panel/UnitsButton.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Menu/GamePause.h"
#include "Menu/HelpWindow.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "platform/DeferredQueue.h"
#include "platform/Event.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "support/RunningGame.h"

namespace {

constexpr int kLocal = 1;

class InformPanelBarTest : public RunningGame {
 protected:
  // The bar comes into being with the first Increase of a game, so call this after one.
  static InformPanel& bar() {
    InformPanel* panel = InformPanel::getInstance();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Presses the options button and lets the dialog build itself.
  GamePause* openPause() {
    press(*bar().optionsButton);
    frames(1);
    // The cast gives null both when no window is open and when the open one is of another kind.
    auto* dialog = dynamic_cast<GamePause*>(SimpleRedWindow::GetSimpleRedWindowInstance());
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // The counters in child order, by kind.
  static std::vector<int32_t> counterOrder() {
    std::vector<int32_t> kinds;
    // The cast skips the bar's other children, so the result tells the order of the counters among
    // themselves and not their child index.
    for (int i = 0; i < bar().numChildren(); ++i)
      if (auto* shown = dynamic_cast<PointsControll*>(bar().getChildAt(i)))
        kinds.push_back(shown->type());
    return kinds;
  }
};

TEST_F(InformPanelBarTest, TheFirstChangeOfAGamePutsTheBarOnTheStageAndItShowsTheLedger) {
  InformPanel::Increase(1000, InformPanel::PGold, kLocal);
  ASSERT_NE(InformPanel::getInstance(), nullptr);
  EXPECT_EQ(bar().parent(), stage.get());
  InformPanel::Increase(300, InformPanel::PWood, kLocal);
  InformPanel::Increase(10, InformPanel::PArmy, kLocal);
  // PUnits has no counter of its own. It becomes the second number of the army counter, so a limit
  // of 10 with 4 in use reads "10/4".
  InformPanel::Increase(4, InformPanel::PUnits, kLocal);
  InformPanel::Increase(7, InformPanel::PPoints, kLocal);
  InformPanel::Increase(-50, InformPanel::POil, kLocal);
  for (int32_t kind :
       {InformPanel::PGold, InformPanel::PWood, InformPanel::PPoints, InformPanel::POil}) {
    SCOPED_TRACE(kind);
    ASSERT_NE(bar().counter(kind), nullptr);
    EXPECT_EQ(bar().counter(kind)->neededValue, InformPanel::GetResource(kLocal, kind));
  }
  ASSERT_NE(bar().counter(InformPanel::PArmy), nullptr);
  EXPECT_EQ(bar().counter(InformPanel::PArmy)->neededValue, 10);
  EXPECT_EQ(bar().counter(InformPanel::PArmy)->neededValue2, 4);
  EXPECT_EQ(bar().counter(InformPanel::PUnits), nullptr);
  // Counting up takes the bar's frames, not the ledger's changes.
  EXPECT_EQ(bar().counter(InformPanel::PGold)->currentValue, 0);
  // Sixty frames are enough for gold to climb from 0 to 1000, and they leave EventTime at exactly
  // 60, one step a frame.
  frames(60);
  EXPECT_EQ(bar().counter(InformPanel::PGold)->number()->text(), "1000");
  EXPECT_EQ(bar().counter(InformPanel::PArmy)->number()->text(), "10/4");
  EXPECT_EQ(bar().counter(InformPanel::POil)->number()->text(), "-50");
  EXPECT_EQ(bar().EventTime, 60);
}

TEST_F(InformPanelBarTest, CountersStandInCreationOrderThenSortByKindOneSwapAtATime) {
  InformPanel::Increase(5, InformPanel::PGold, kLocal);
  InformPanel::Increase(5, InformPanel::PArmy, kLocal);
  InformPanel::Increase(5, InformPanel::PWood, kLocal);
  // Counters stand 140 scaled units apart, starting at 120. The third one made is therefore at 120
  // + 2 * gap, whatever its kind.
  const double gap = 140 * Global::Scale;
  EXPECT_EQ(bar().counter(InformPanel::PGold)->x(), 120);
  EXPECT_EQ(bar().counter(InformPanel::PArmy)->x(), 120 + gap);
  EXPECT_EQ(bar().counter(InformPanel::PWood)->x(), 120 + 2 * gap);
  // The order of creation, gold 2, army 4, wood 3, still holds after 209 frames. The next frame
  // swaps the one pair that is out of order, army and wood.
  frames(209);
  EXPECT_EQ(counterOrder(), (std::vector<int32_t>{2, 4, 3}));
  frames(1);
  EXPECT_EQ(counterOrder(), (std::vector<int32_t>{2, 3, 4}));
  // The swap changes the child order at once; the places on the screen are checked after thirty
  // more frames, when wood and army have exchanged them.
  frames(30);
  EXPECT_DOUBLE_EQ(bar().counter(InformPanel::PWood)->x(), 120 + gap);
  EXPECT_DOUBLE_EQ(bar().counter(InformPanel::PArmy)->x(), 120 + 2 * gap);
}

TEST_F(InformPanelBarTest, TheOptionsButtonPausesTheGameUntilThePauseDialogCloses) {
  InformPanel::Increase(100, InformPanel::PGold, kLocal);
  frames(2);
  WARWorld* world = game->world();
  // Both clocks are read before the dialog opens, so the comparisons below also cover the frame
  // that openPause runs itself.
  const int32_t ticks = world->EventTime;
  const int32_t barFrames = bar().EventTime;
  GamePause* dialog = openPause();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(game->Active);
  EXPECT_TRUE(InformPanel::IsHidden());
  EXPECT_NE(bar().filter(), nullptr);
  frames(5);
  EXPECT_EQ(world->EventTime, ticks);
  EXPECT_EQ(bar().EventTime, barFrames);
  // A second press while a dialog is open opens nothing.
  press(*bar().optionsButton);
  // The frame gives a second dialog the time to build itself, so the check below would notice one.
  frames(1);
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), dialog);
  dialog->OnOK();
  EXPECT_TRUE(game->Active);
  EXPECT_FALSE(InformPanel::IsHidden());
  EXPECT_EQ(bar().filter(), nullptr);
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  // The clocks go on from where they stood: three frames add three, and the frames spent in the
  // pause are not made up for.
  frames(3);
  EXPECT_EQ(world->EventTime, ticks + 3);
  EXPECT_EQ(bar().EventTime, barFrames + 3);
}

TEST_F(InformPanelBarTest, ThePauseDialogKeepsTheVolumesAndResigning) {
  myOptions::SoundVolume = 50;
  myOptions::MusicVolume = 40;
  InformPanel::Increase(100, InformPanel::PGold, kLocal);
  GamePause* dialog = openPause();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->soundSpin, nullptr);
  EXPECT_EQ(dialog->soundSpin->Value, 50);
  EXPECT_EQ(dialog->musicSpin->Value, 40);
  EXPECT_EQ(dialog->buttonCancel->text(), "Resign");
  EXPECT_TRUE(dialog->buttonSave->enabled());
  // One press moves a volume by 5, sound from 50 to 55 and music from 40 to 35. The options take
  // the new values with OnOK, which must not count as resigning.
  press(dialog->soundSpin->rightButton());
  press(dialog->musicSpin->leftButton());
  dialog->OnOK();
  EXPECT_EQ(myOptions::SoundVolume, 55);
  EXPECT_EQ(myOptions::MusicVolume, 35);
  EXPECT_FALSE(game->world()->CompleteFailedFlag);

  dialog = openPause();
  ASSERT_NE(dialog, nullptr);
  // This press would make the sound 60 if OnBack stored it.
  press(dialog->soundSpin->rightButton());
  dialog->OnBack();
  EXPECT_TRUE(game->world()->CompleteFailedFlag);
  EXPECT_TRUE(game->Active);
  // Resigning keeps the volumes as they were.
  EXPECT_EQ(myOptions::SoundVolume, 55);
}

// GetResource takes the amount needed as its third argument and reports a shortage through
// ResourceNeeded. The return value is the stock either way.
TEST_F(InformPanelBarTest, TheAdvisorIsAskedForWhatTheLocalSideLacks) {
  std::vector<std::pair<int32_t, int32_t>> asked;
  InformPanel::ResourceNeeded = [&asked](int32_t side, int32_t kind) {
    asked.emplace_back(side, kind);
  };
  InformPanel::Increase(150, InformPanel::PGold, kLocal);
  // A need of 200 against a stock of 150 asks for gold, a need of 100 does not. Side 2 has 100 of
  // the 1000 needed but is not the local side, so nobody is asked.
  EXPECT_EQ(InformPanel::GetResource(kLocal, InformPanel::PGold, 200), 150);
  EXPECT_EQ(InformPanel::GetResource(kLocal, InformPanel::PGold, 100), 150);
  EXPECT_EQ(InformPanel::GetResource(2, InformPanel::PGold, 1000), 100);
  // A stock below zero counts as a shortage even when the caller names no amount.
  InformPanel::Increase(-20, InformPanel::PWood, kLocal);
  InformPanel::GetResource(kLocal, InformPanel::PWood);
  EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {1, 3}}));
  asked.clear();
  // No army room: the farms line, but only once the bar has run 200 frames.
  InformPanel::Increase(4, InformPanel::PArmy, kLocal);
  // With a limit of 4 and 4 in use there is no room, and CanCreateUnits says so both times. Just
  // the line to the advisor depends on the age of the bar.
  InformPanel::Increase(4, InformPanel::PUnits, kLocal);
  EXPECT_FALSE(InformPanel::CanCreateUnits(kLocal));
  EXPECT_TRUE(asked.empty());
  frames(201);
  EXPECT_FALSE(InformPanel::CanCreateUnits(kLocal));
  EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
}

// The tutorial's first page opens before the start resources arrive.
TEST_F(InformPanelBarTest, ABarMadeWhileADialogIsOpenStaysUnderItAndBlurred) {
  auto page = std::make_shared<HelpWindow>("page");
  game->GamePause(page);
  InformPanel::Increase(100, InformPanel::PGold, kLocal);
  // Index -1 is the last child, the one drawn on top, so the new bar must have been put beneath
  // the page.
  EXPECT_EQ(stage->getChildAt(-1), page.get());
  EXPECT_EQ(bar().parent(), stage.get());
  EXPECT_TRUE(InformPanel::IsHidden());
  page->OnOK();
  EXPECT_FALSE(InformPanel::IsHidden());
}

// As a completed press does: the mark flips and "change" bubbles.
void pressGroup(UnitsButton& button) {
  // The mark has to flip before the event goes out, since a handler meets the button as it is
  // after the press.
  button.setSelected(!button.isSelected());
  button.dispatchEventWith(UnitsButton::CHANGE, true);
}

// A press notes the bar's frame in the button's EventTime. Pressing the idle workers' button again
// less than 60 frames later closes the selection, provided the panel is still shown; otherwise the
// press selects anew.
TEST_F(InformPanelBarTest, ASelectionButtonMarksItselfAloneAndASecondPressClosesAShownPanel) {
  InformPanel::Increase(1, InformPanel::PGold, kLocal);
  ASSERT_EQ(bar().unitsButtons.size(), 3u);
  DownPanel& panel = *bar().downPanel;
  auto worker = makeTestUnit("worker", MemoryManager::cPeasant, WARWorld::LAYER1, 100, 100, kLocal);
  worker->setM_ready(true);
  game->world()->AddObject(worker);
  UnitsButton& all = *bar().unitsButtons[0];
  UnitsButton& idle = *bar().unitsButtons[2];
  EXPECT_EQ(idle.type(), UnitsButton::IdleWorkers);
  // Gets past the bar's first 60 frames, in which a press on the all-units button would close
  // instead of select.
  frames(100);
  pressGroup(all);
  EXPECT_TRUE(all.isSelected());
  EXPECT_TRUE(panel.visible()) << "a selection shows the panel";
  pressGroup(idle);
  EXPECT_FALSE(all.isSelected());
  EXPECT_TRUE(idle.isSelected());
  EXPECT_EQ(idle.EventTime, 100);
  EXPECT_EQ(panel.currentUnit(), worker.get());
  // Within 60 frames the second press closes the selection and leaves the mark off.
  frames(30);
  ASSERT_TRUE(panel.visible());
  pressGroup(idle);
  EXPECT_FALSE(idle.isSelected());
  EXPECT_EQ(idle.EventTime, 130);
  EXPECT_FALSE(panel.visible());
  EXPECT_TRUE(game->world()->CurObj.empty());
  // The bar reaches 190, a full 60 frames after the closing press.
  frames(60);
  pressGroup(idle);
  EXPECT_TRUE(idle.isSelected());
  EXPECT_TRUE(panel.visible());
  // With the panel away, a quick second press selects again instead of closing.
  panel.hide();
  frames(10);
  // Ten frames after the last press the first of these still selects, because the panel is away.
  // The second comes in the same frame with the panel shown, and closes.
  pressGroup(idle);
  pressGroup(idle);
  EXPECT_FALSE(panel.visible()) << "the first showed the panel, the second closed it";
  frames(10);
  panel.hide();
  pressGroup(idle);
  EXPECT_TRUE(idle.isSelected());
  EXPECT_TRUE(panel.visible());
  EXPECT_EQ(game->world()->CurObj.size(), 1u);
}

// At frame 59 the press closes and at frame 60 it selects, though the press before it was one
// frame ago. With the panel away this button measures from the start of the bar and not from its
// last press.
TEST_F(InformPanelBarTest, TheAllUnitsButtonCountsFromTheFirstFrameWhileThePanelIsAway) {
  InformPanel::Increase(1, InformPanel::PGold, kLocal);
  UnitsButton& all = *bar().unitsButtons[0];
  frames(59);
  pressGroup(all);
  EXPECT_FALSE(bar().downPanel->visible()) << "closes within the bar's first 60 frames";
  frames(1);
  pressGroup(all);
  EXPECT_TRUE(bar().downPanel->visible());
}

TEST_F(InformPanelBarTest, TheBuildingsButtonShowsTheFinishedBuildingsAsAGroup) {
  InformPanel::Increase(1, InformPanel::PGold, kLocal);
  auto farm = makeTestUnit("farm", MemoryManager::cFarm, WARWorld::LAYER2, 100, 100, kLocal);
  // The button gathers finished buildings, so the farm has to be marked ready.
  farm->setM_ready(true);
  game->world()->AddObject(farm);
  frames(100);
  pressGroup(*bar().unitsButtons[1]);
  DownPanel& panel = *bar().downPanel;
  // A single building is also shown as a group: the state is cMultiBuild with one entry.
  EXPECT_EQ(panel.state(), DownPanel::cMultiBuild);
  ASSERT_EQ(panel.groups().size(), 1u);
  EXPECT_EQ(panel.groups()[0].units, std::vector<myUnit*>{farm.get()});
  EXPECT_TRUE(panel.visible());
}

TEST_F(InformPanelBarTest, TheBarPutsTheCommandPanelOnTheStageAndDialogsTakeItAway) {
  InformPanel::Increase(1, InformPanel::PGold, kLocal);
  DownPanel* panel = bar().downPanel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(DownPanel::getInstance(), panel);
  EXPECT_EQ(panel->parent(), stage.get());
  EXPECT_FALSE(panel->visible());
  auto worker = makeTestUnit("worker", MemoryManager::cPeasant, WARWorld::LAYER1, 100, 100, kLocal);
  worker->setM_ready(true);
  game->world()->AddObject(worker);
  game->world()->SelectUnitsArray(std::vector<myUnit*>{worker.get()});
  ASSERT_TRUE(panel->visible());
  GamePause* dialog = openPause();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(panel->visible());
  // The worker is still selected, so the panel has something to show and returns with the end of
  // the pause.
  dialog->OnOK();
  EXPECT_TRUE(panel->visible());
  // With nothing to show the panel does not come back after a dialog.
  game->world()->DeselectAllObject();
  panel->ClearProduction();
  panel->group()->removeChildren();
  dynamic_cast<platform::DisplayObjectContainer&>(*panel->getChildByName("icon")).removeChildren();
  openPause()->OnOK();
  EXPECT_FALSE(panel->visible());
  panel->show();
  // The bar steps the panel: with nothing to show it goes at the next frame.
  frames(1);
  EXPECT_FALSE(panel->visible());
  InformPanel::EndGame();
  EXPECT_EQ(DownPanel::getInstance(), nullptr);
  EXPECT_EQ(panel->parent(), nullptr);
}

// The presses go from full size to half size to hidden and then to full again. Hiding already
// restores the full scale, so the next press just has to show the map.
TEST_F(InformPanelBarTest, TheMinimapButtonCyclesFullHalfAndHidden) {
  InformPanel::Increase(1, InformPanel::PGold, kLocal);
  ASSERT_NE(bar().minimapButton, nullptr);
  EXPECT_EQ(bar().radar, nullptr) << "made by the first press";
  press(*bar().minimapButton);
  ASSERT_NE(bar().radar, nullptr);
  RadarWindow& radar = *bar().radar;
  EXPECT_EQ(radar.parent(), &bar());
  EXPECT_EQ(radar.drawings, 1) << "drawn at once";
  EXPECT_DOUBLE_EQ(radar.scaleX(), Global::Scale);
  // The map's right edge lies one button width from the right edge of the stage.
  EXPECT_DOUBLE_EQ(radar.x() + radar.width(), stage->stageWidth() - bar().minimapButton->width());
  press(*bar().minimapButton);
  EXPECT_TRUE(radar.visible());
  EXPECT_DOUBLE_EQ(radar.scaleX(), Global::Scale / 2);
  press(*bar().minimapButton);
  EXPECT_FALSE(radar.visible());
  EXPECT_DOUBLE_EQ(radar.scaleX(), Global::Scale);
  // Hidden, it is not redrawn.
  frames(myOptions::radarLatency);
  EXPECT_EQ(radar.drawings, 1);
  press(*bar().minimapButton);
  EXPECT_TRUE(radar.visible());
  EXPECT_DOUBLE_EQ(radar.scaleX(), Global::Scale);
  // The count goes from 1 to 2 over the press and these frames together, so showing the map again
  // and waiting one latency costs a single drawing.
  frames(myOptions::radarLatency);
  EXPECT_EQ(radar.drawings, 2) << "a shown minimap is redrawn every few frames";
}

TEST_F(InformPanelBarTest, GoldChangesReachTheTutorial) {
  // Counts the help pages on the stage; each child adds 1 if it is a HelpWindow and 0 if not.
  const auto pages = [this] {
    int count = 0;
    for (int i = 0; i < stage->numChildren(); ++i)
      count += dynamic_cast<HelpWindow*>(stage->getChildAt(i)) != nullptr;
    return count;
  };
  game->setTraning(true);
  // Before the second worker the tutorial only notes the gold: 20 more opens the gold page.
  InformPanel::Increase(100, InformPanel::PGold, kLocal);
  game->CreateUnit(MemoryManager::cPeasant, kLocal);
  game->CreateUnit(MemoryManager::cPeasant, kLocal);
  ASSERT_EQ(pages(), 1);
  // The gold goes from 100 to 120, and a gain of exactly 20 opens nothing. The next coin makes 121
  // and brings the second page.
  InformPanel::Increase(20, InformPanel::PGold, kLocal);
  EXPECT_EQ(pages(), 1);
  InformPanel::Increase(1, InformPanel::PGold, kLocal);
  EXPECT_EQ(pages(), 2);
}

}  // namespace

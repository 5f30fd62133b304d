// At 1280 x 720 with the game's own art and fonts, no control of the welcome, profile and pause
// windows, nor of the top bar, lies over another, in any of the interface languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/MissionRecord.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/PointsControll.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/GamePause.h"
#include "Menu/HelloWindow.h"
#include "Menu/ProfileDlg.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "platform/Stage.h"
#include "support/GameRun.h"
#include "support/LegendMeadow.h"
#include "support/Overlaps.h"

namespace {

constexpr const char* kLanguages[] = {"en", "ru", "de", "ch", "kr", "es", "pt", "fr", "uk"};
// Half the frame's size in each direction, passed to FrameOf to describe the window's own frame to
// the overlap check.
constexpr double kQuarterWidth = SimpleRedWindow::FrameWidth / 2;
constexpr double kQuarterHeight = SimpleRedWindow::FrameHeight / 2;
// Ties the letter w in the map rows below to the warrior's picture.
constexpr LegendEntry kLegend[] = {{'w', "units/warrior.png"}};

class WindowLayoutTest : public testing::Test {
 protected:
  // The language is a static that would carry over into later tests, and a destructor also runs
  // when an ASSERT ends the test early.
  ~WindowLayoutTest() override { myOptions::Language = "en"; }

  platform::Stage& stage() { return run.runtime().stage(); }
  // Gives the current window if it is of the wanted type. Null covers both no window and a window
  // of another type, so callers can poll it until theirs appears.
  template <class Window>
  Window* opened() {
    return dynamic_cast<Window*>(SimpleRedWindow::GetSimpleRedWindowInstance());
  }
  // Starts a small mission with one warrior, placed after ten dots in its row. The map is added
  // before the menu is reached, and the record's Name must equal the map's name. A failed ASSERT
  // leaves only this helper, not the calling test, so callers check the panel again.
  void startMission() {
    run.app().addMap("field", LegendMeadow(kLegend, 40, 30, {{10, "..........w"}}));
    ASSERT_TRUE(run.reachMenu());
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "field");
    record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
    ASSERT_TRUE(run.startMission(record));
  }
  // Returns a description of each overlap found within the window, so an empty list means success
  // and a failure names the controls.
  static std::vector<std::string> overlapsOf(platform::DisplayObjectContainer& window) {
    return Overlaps(window, FrameOf(window, kQuarterWidth, kQuarterHeight));
  }

  GameRun run;
};

// The pause dialog's bottom row: Resign, Save, "Show log" with the debug setting, then OK.
TEST_F(WindowLayoutTest, ThePauseDialogsButtonsStandSideBySide) {
  startMission();
  InformPanel* bar = InformPanel::getInstance();
  ASSERT_NE(bar, nullptr);
  // Both settings with nine languages make eighteen openings. The setting and the language are
  // changed before the tap, because the dialog takes its captions and its optional button when it
  // is built.
  for (bool stats : {false, true}) {
    for (const char* language : kLanguages) {
      SCOPED_TRACE(std::string(language) + (stats ? " with the log" : ""));
      myOptions::showStats = stats;
      myOptions::Language = language;
      run.tap(GameRun::centreOf(*bar->optionsButton));
      // The dialog exists before its controls do, so the wait also asks for isCreated.
      ASSERT_TRUE(run.runUntil(
          [&] { return opened<GamePause>() && opened<GamePause>()->isCreated(); }, 60));
      GamePause& pause = *opened<GamePause>();
      std::vector<platform::Button*> row;
      // Picks the bottom row by its exact height, which leaves out buttons placed elsewhere in the
      // dialog.
      for (int i = 0; i < pause.numChildren(); ++i)
        if (auto* button = dynamic_cast<platform::Button*>(pause.getChildAt(i)))
          if (button->y() == SimpleRedWindow::ButtonRow) row.push_back(button);
      // The order of the children is the order of adding, not of place, so the row is sorted from
      // left to right before the captions are compared.
      std::sort(row.begin(), row.end(),
                [](platform::Button* a, platform::Button* b) { return a->x() < b->x(); });
      std::vector<std::string> captions;
      for (platform::Button* button : row) captions.push_back(button->text());
      std::vector<std::string> expected = {myMessages::GetString(myMessages::MES_Resign),
                                           myMessages::GetString(myMessages::MES_Save)};
      if (stats) expected.push_back(SimpleRedWindow::ShowLogText);
      expected.push_back(myMessages::GetString(myMessages::MES_OK));
      EXPECT_EQ(captions, expected);
      EXPECT_EQ(pause.buttonShowLog != nullptr, stats);
      EXPECT_EQ(overlapsOf(pause), std::vector<std::string>{});
      // Closes the dialog and lets a frame pass, so the next round opens a new one in its own
      // language.
      pause.OnOK();
      run.frame();
    }
  }
  // The destructor restores only the language, so this static is put back here.
  myOptions::showStats = false;
}

// The welcome window at the first start, and the profile window its sign-in opens.
TEST_F(WindowLayoutTest, TheWelcomeAndProfileWindowsKeepTheirControlsApart) {
  ASSERT_TRUE(run.reachMenu());
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    myOptions::Language = language;
    // The window is added by hand in each round, as one start of the game cannot show it once for
    // every language.
    stage().addChild(std::make_shared<HelloWindow>());
    ASSERT_TRUE(run.runUntil(
        [&] { return opened<HelloWindow>() && opened<HelloWindow>()->isCreated(); }, 60));
    EXPECT_EQ(overlapsOf(*opened<HelloWindow>()), std::vector<std::string>{});
    // The welcome window has to be gone before the profile appears, or the next check would meet
    // two windows.
    opened<HelloWindow>()->OnBack();
    run.frame();

    // Setting a name is what opens the profile window, so the instance must exist right after the
    // call.
    ProfileDlg::SetUserName("Player");
    ProfileDlg* profile = ProfileDlg::GetInstance();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(run.runUntil([&] { return profile->isCreated(); }, 60));
    EXPECT_EQ(overlapsOf(*profile), std::vector<std::string>{});
    profile->Close();
    run.frame();
  }
}

// Four-digit amounts and a two-digit army leave every counter of the top bar in its own room.
TEST_F(WindowLayoutTest, TheTopBarsCountersKeepTheirNumbersInTheirRoom) {
  startMission();
  const int32_t local = 1;
  InformPanel::Increase(4321, InformPanel::PPoints, local);
  InformPanel::Increase(8888, InformPanel::PGold, local);
  // Increase adds to what is there, so the present amount is subtracted first: whatever the
  // mission started with, wood ends at 9999. Army and units are brought to 30 and 20 in the same
  // way.
  InformPanel::Increase(9999 - InformPanel::GetResource(local, InformPanel::PWood),
                        InformPanel::PWood, local);
  InformPanel::Increase(30 - InformPanel::GetResource(local, InformPanel::PArmy),
                        InformPanel::PArmy, local);
  InformPanel::Increase(20 - InformPanel::GetResource(local, InformPanel::PUnits),
                        InformPanel::PUnits, local);
  InformPanel::Increase(7777, InformPanel::POil, local);
  // Lets the bar run on before its texts are read, since the amounts were changed behind its back.
  run.frame(700);
  InformPanel* bar = InformPanel::getInstance();
  ASSERT_NE(bar, nullptr);
  for (int32_t kind : {InformPanel::PPoints, InformPanel::PGold, InformPanel::PWood,
                       InformPanel::PArmy, InformPanel::POil})
    ASSERT_NE(bar->counter(kind), nullptr) << kind;
  // The army counter shows two amounts in one text, army before units, which makes it a wide one
  // for its room.
  EXPECT_EQ(bar->counter(InformPanel::PArmy)->number()->text(), "30/20");
  EXPECT_EQ(bar->counter(InformPanel::PWood)->number()->text(), "9999");
  // No frame is given here: the bar's controls are compared with each other only.
  EXPECT_EQ(Overlaps(*bar, {}), std::vector<std::string>{});
}

}  // namespace

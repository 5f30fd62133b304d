/*
 * Opens the main menu and follows it through its demo game, button layout, the windows behind its
 * buttons, the settings it saves and its relabelling. Most tests get the menu from openMenu() and
 * fire button events directly, then look at the window on top and at whether the menu is hidden.
 * The test of a run's first opening builds its menus by hand, because it depends on
 * DynamicMenu::helpFlag being 0 beforehand.
 */
#include "Menu/DynamicMenu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Menu/MainMenuKit.h"
#include "Menu/OwnMenu.h"
#include "Menu/myMessages.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Social.h"
#include "platform/Event.h"
#include "support/FreshStatics.h"

namespace {

class DynamicMenuTest : public FreshStatics, protected MainMenuKit {
 protected:
  // Fires the event on the button itself, with no touch involved. The assertion leaves this helper
  // alone on a missing button; the calling test carries on.
  void press(const std::string& name) {
    ASSERT_NE(menu->button(name), nullptr) << name;
    menu->button(name)->dispatchEventWith(platform::Event::TRIGGERED, true);
  }

  // Does not own the menu; it is null until a test assigns the result of openMenu().
  DynamicMenu* menu = nullptr;
};

TEST_F(DynamicMenuTest, TheDemoWorldPlaysTheMenuMapTickedByTheMenuAlone) {
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  WARWorld* world = menu->world();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->parent(), menu->scrollContainer());
  EXPECT_EQ(menu->getChildAt(0), menu->scrollContainer());
  EXPECT_EQ(WARWorld::optionsMap(), MissionXML::menuMissions.front());
  EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), "menu_new2");
  EXPECT_TRUE(WARWorld::demoMode);

  // The game has no world of its own at this point, so the ticks can come from the menu alone.
  // Exactly 3 for three frames also rules out a world that is ticked twice a frame.
  ASSERT_EQ(game->world(), nullptr);
  const int32_t before = world->EventTime;
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(world->EventTime, before + 3);

  // Starting a mission makes the game let go of its menu, so neither menu nor world is used after
  // this call.
  game->StartGame(std::string("hummission1"));
  EXPECT_EQ(game->menu(), nullptr);
  EXPECT_FALSE(WARWorld::demoMode);
}

TEST_F(DynamicMenuTest, FiveButtonsInTheirSlotsAtTheRightEdge) {
  menu = openMenu();
  const auto& entries = DynamicMenu::Entries();
  ASSERT_EQ(entries.size(), 5u);
  // Slots are 70 apart starting from -60: slot 1 lies at y 10, slot 4 at 220 and slot 8 at 500.
  // Slots 5 to 7 stay empty, which sets the exit button apart from the rest.
  const int slots[] = {1, 2, 3, 4, 8};
  const int texts[] = {myMessages::MES_Campaing, myMessages::MES_Options,
                       myMessages::MES_Multiplayer, myMessages::MES_About, myMessages::MES_Exit};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    platform::Button* button = menu->button(entries[i].name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(entries[i].slot, slots[i]);
    EXPECT_EQ(button->text(), myMessages::GetString(texts[i]));
    EXPECT_DOUBLE_EQ(button->x(), DynamicMenu::ButtonX);
    EXPECT_DOUBLE_EQ(button->y(), -60 + 70 * slots[i]);
    EXPECT_DOUBLE_EQ(button->scaleWhenDown(), OwnMenu::PressedScale);
    EXPECT_EQ(button->fontColor(), 0xFFFFFFu);
  }
  platform::Sprite* panel = menu->buttonPanel();
  EXPECT_NEAR(panel->height() * DynamicMenu::PanelMargin, 720, 1e-9);
  // The bounds are taken in the panel's own coordinates, before its scale, so the right edge is
  // multiplied by scaleX to get stage units.
  const double right = panel->getBounds(panel).right() * panel->scaleX();
  EXPECT_NEAR(panel->x(), 1280 - DynamicMenu::PanelMargin * right, 1e-9);
}

// The exit button is left out because its effect is the saved settings file, which has a test of
// its own.
TEST_F(DynamicMenuTest, EachButtonOpensItsWindowOverTheHiddenMenu) {
  struct Case {
    const char* button;
    const char* window;
  };
  menu = openMenu();
  for (const Case& c : {Case{"campaign", "Campaing"}, Case{"options", "OptionDlg"},
                        Case{"multiplayer", "Rooms"}, Case{"about", "AboutWindow"}}) {
    press(c.button);
    auto* window = top<SimpleRedWindow>();
    ASSERT_NE(window, nullptr) << c.button;
    EXPECT_STREQ(window->typeName(), c.window);
    EXPECT_FALSE(menu->touchable()) << c.button;
    EXPECT_FALSE(menu->buttonPanel()->visible()) << c.button;
    settle();
    // The About window's Back steps back through its pages; only OK closes it.
    if (std::string(c.button) == "about")
      window->OnOK();
    else
      window->OnBack();
    EXPECT_FALSE(SimpleRedWindow::WindowExists()) << c.button;
    EXPECT_TRUE(menu->touchable()) << c.button;
    EXPECT_TRUE(menu->buttonPanel()->visible()) << c.button;
  }
}

TEST_F(DynamicMenuTest, ExitSavesTheSettings) {
  menu = openMenu();
  myOptions::SoundVolume = 7;
  press("exit");
  std::ifstream in(FileManager::GetKalmora2Dir() / "options.xml");
  std::stringstream text;
  text << in.rdbuf();
  // The closing quote is part of the search text, so a value such as 70 would not pass for 7.
  EXPECT_NE(text.str().find("SoundVolume='7'"), std::string::npos) << text.str();
}

TEST_F(DynamicMenuTest, TheFirstOpeningOfARunFollowsTheHelloSetting) {
  struct Case {
    int hello;
    bool welcome;
    int signIns;
  };
  // Hello 1 and 3 show the welcome window, 2 requests the sign-in straight away, and 0 does
  // neither.
  for (const Case& c : {Case{0, false, 0}, Case{1, true, 0}, Case{2, false, 1}, Case{3, true, 0}}) {
    // Without these resets the second pass would count as a later opening, and its sign-in
    // requests would add to those of earlier passes.
    DynamicMenu::helpFlag = 0;
    Social::ResetStatics();
    myOptions::Hello = c.hello;
    auto opened = std::make_shared<DynamicMenu>();
    stage->addChild(opened);
    EXPECT_EQ(DynamicMenu::helpFlag, 1) << c.hello;
    // The welcome window asks for the sign-in itself, on OK.
    EXPECT_EQ(Social::initRequests(), c.signIns) << c.hello;
    EXPECT_EQ(Social::IsLogin(), c.signIns > 0) << c.hello;
    auto* welcome = top<SimpleRedWindow>();
    EXPECT_EQ(welcome && std::string(welcome->typeName()) == "HelloWindow", c.welcome) << c.hello;
    // Without the welcome window the panel pops in at once.
    EXPECT_EQ(opened->buttonPanel()->alpha(), c.welcome ? 1.0 : 0.0) << c.hello;
    if (welcome) welcome->OnBack();
    // Long enough for the pop-in to finish: the panel goes from alpha 0 to 1. With a welcome
    // window it was at 1 from the start.
    frame(DynamicMenu::PopInScaleSeconds);
    EXPECT_DOUBLE_EQ(opened->buttonPanel()->alpha(), 1) << c.hello;
    opened->Dispose();
    opened->removeFromParent(true);
  }
}

TEST_F(DynamicMenuTest, LaterOpeningsShowNoWelcome) {
  myOptions::Hello = 1;
  menu = openMenu();
  // A first opening leaves 1 here, so the menu from openMenu() counts as a later one and Hello 1
  // has no effect.
  EXPECT_EQ(DynamicMenu::helpFlag, 2);
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
}

TEST_F(DynamicMenuTest, TranslateRelabelsTheButtons) {
  menu = openMenu();
  myOptions::Language = "de";
  OwnMenu::TranslateMenu();
  EXPECT_EQ(menu->button("campaign")->text(), myMessages::GetString(myMessages::MES_Campaing));
  // Changing the language alone relabels nothing. The button still holds the German text, which
  // also shows that the two languages differ and the check above could have failed.
  myOptions::Language = "en";
  EXPECT_NE(menu->button("campaign")->text(), myMessages::GetString(myMessages::MES_Campaing));
}

}  // namespace

/*
 * Checks when the greeting for a signed-in player appears, closes and gives way, on a real menu
 * and stage with a faked sign-in. A user name brings the dialog up only while a main menu exists;
 * GetInstance() then returns it and gives null again once it has closed.
 */
#include "Menu/ProfileDlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "Menu/MainMenuKit.h"
#include "Menu/SimpleRedWindow.h"
#include "framework/GooglePlay/FakeGameService.h"
#include "framework/GooglePlay/Social.h"
#include "platform/Event.h"
#include "support/FreshStatics.h"

namespace {

class ProfileDlgTest : public FreshStatics, protected MainMenuKit {};

TEST_F(ProfileDlgTest, WithoutAMainMenuASignInOpensNothing) {
  ProfileDlg::SetUserName("ann");
  EXPECT_EQ(ProfileDlg::GetInstance(), nullptr);
}

TEST_F(ProfileDlgTest, ASignInGreetsThePlayerOverTheMenuUntilOk) {
  DynamicMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  FakeGameService::signedIn();
  ProfileDlg* profile = ProfileDlg::GetInstance();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->userMessage(), "ann");
  EXPECT_EQ(profile->parent(), stage.get());
  settle();
  ASSERT_NE(profile->okButton(), nullptr);
  EXPECT_TRUE(ProfileDlg::isLogin());
  profile->okButton()->dispatchEventWith(platform::Event::TRIGGERED, true);
  // A frame passes before the stage is checked for the removed dialog.
  frame();
  EXPECT_EQ(ProfileDlg::GetInstance(), nullptr);
  EXPECT_EQ(stage->getChildIndex(profile), -1);
}

TEST_F(ProfileDlgTest, TheCloseButtonClosesItToo) {
  openMenu();
  // Only a name is given here, which is enough for the greeting but not for isLogin().
  ProfileDlg::SetUserName("bob");
  settle();
  ASSERT_NE(ProfileDlg::GetInstance(), nullptr);
  ProfileDlg::GetInstance()->closeButton()->dispatchEventWith(platform::Event::TRIGGERED, true);
  EXPECT_EQ(ProfileDlg::GetInstance(), nullptr);
  EXPECT_FALSE(ProfileDlg::isLogin()) << "no sign-in has given an id";
}

TEST_F(ProfileDlgTest, AnOpenDialogMakesItGiveWayAtOnceAndKeepTheMenuHidden) {
  openMenu();
  // This window must be open before the name arrives, since the greeting yields to it.
  stage->addChild(std::make_shared<SimpleRedWindow>());
  ProfileDlg::SetUserName("ann");
  settle();
  EXPECT_EQ(ProfileDlg::GetInstance(), nullptr);
  EXPECT_TRUE(SimpleRedWindow::WindowExists());
}

}  // namespace

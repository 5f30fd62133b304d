/*
 * A dialog window is followed from construction to its release, together with its effects on the
 * main menu, the in-game panels and the world behind it. A window counts as open once constructed,
 * gets its frame and buttons when the deferred queue runs after it was put on the stage, and
 * animates as the juggler advances; the tests step both by hand. Scripted windows write what
 * reaches them to a shared log, so order and omissions can be compared. Open windows, queue and
 * juggler are shared static state, which the fixture clears before and after each test.
 */
#include "Menu/SimpleRedWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Menu/OwnMenu.h"
#include "Menu/myOptions.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/BlurFilter.h"
#include "platform/DeferredQueue.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"
#include "support/ScopedEnv.h"

namespace {

// A main menu that notes whether its buttons show.
class RecordingMenu : public OwnMenu {
 public:
  void HideButtons() override { buttonsShown = false; }
  void ShowButtons() override {
    buttonsShown = true;
    // Counted as well as flagged, because a second, needless showing would leave the flag
    // unchanged.
    ++shows;
  }
  bool buttonsShown = true;
  int shows = 0;
};

// A dialog whose handlers a test scripts; it notes what reached it.
class ScriptedWindow : public SimpleRedWindow {
 public:
  // The log is kept by reference and has to outlive the window.
  explicit ScriptedWindow(std::vector<std::string>& log, std::string name = "")
      : log_(log), name_(std::move(name)) {}

  // The base class goes first, so the log entry stands for a window whose controls exist.
  void OnCreate() override {
    SimpleRedWindow::OnCreate();
    log_.push_back(name_ + " created");
  }
  void OnOK(platform::Event* event = nullptr) override {
    // For a window without controls this call closes it and returns true. Nothing is logged then,
    // which is how a test can tell an early key from a handled one.
    if (closedBeforeBuilt()) return;
    log_.push_back(name_ + " OK");
    SimpleRedWindow::OnOK(event);
  }
  void ExecuteOrder(const Order&) override {
    log_.push_back(name_ + " order");
    // The hook runs after the entry is written, so whatever it opens, closes or throws comes later
    // in the log. An unset function would throw when called, hence the check.
    if (onPass) onPass();
  }

  std::function<void()> onPass;

 protected:
  void PMessage(int32_t id, const std::string& text) override {
    log_.push_back(name_ + " " + std::to_string(id) + " " + text);
    if (onPass) onPass();
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Notes when it is freed.
class Tracked : public platform::Sprite {
 public:
  // Its entry is written on dispose(), not on destruction, so the log shows the order in which a
  // closing window releases the objects handed to it.
  Tracked(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void dispose() override {
    log_.push_back(name_ + " freed");
    Sprite::dispose();
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class SimpleRedWindowTest : public FreshStatics {
 protected:
  SimpleRedWindowTest() {
    // Work left in the queue or the juggler by earlier code would otherwise run in the middle of a
    // test.
    platform::DeferredQueue::run();
    platform::Juggler::main().purge();
    // The button pictures are registered by hand at a known size, so the buttons can be built
    // without loading an atlas, even in the test that points the program at an empty folder.
    myAtlases::AddTexture(myTranslator::dialogsspr_butt0, platform::Texture::fromSize(280, 70));
    myAtlases::AddTexture(myTranslator::dialogsspr_butt1, platform::Texture::fromSize(280, 70));
    stage.addChild(menu);
  }
  ~SimpleRedWindowTest() override {
    // Dispose() takes the window off the list of open ones, and the loop relies on that to end.
    // Closing has to happen in this body: the log is the last member and thus the first destroyed,
    // while windows on the stage still refer to it.
    while (SimpleRedWindow* window = SimpleRedWindow::GetSimpleRedWindowInstance())
      window->Dispose();
    platform::DeferredQueue::run();
    platform::Juggler::main().purge();
  }

  // The window returned is open but not yet built; its buttons are null until endOfStep().
  std::shared_ptr<ScriptedWindow> open(const std::string& name = "") {
    auto window = std::make_shared<ScriptedWindow>(log, name);
    stage.addChild(window);
    return window;
  }
  // The frame picture arrives after the step that asked for it.
  static void endOfStep() { platform::DeferredQueue::run(); }
  // One step that outlasts the pop-in, so scale and alpha are at their final values afterwards.
  static void popIn() { platform::Juggler::main().advanceTime(0.6); }

  ScopedEnv app{"BREVORN_APP_DIR", std::string(BREVORN_DEFAULT_APP_DIR)};
  platform::Stage stage{1024, 768};
  std::shared_ptr<RecordingMenu> menu = std::make_shared<RecordingMenu>();
  std::vector<std::string> log;
};

TEST_F(SimpleRedWindowTest, OpeningHidesTheMenuAndClosingShowsIt) {
  // Not on the stage yet: constructing the window is enough to hide, blur and lock the menu.
  auto window = std::make_shared<ScriptedWindow>(log);
  EXPECT_TRUE(SimpleRedWindow::WindowExists());
  EXPECT_FALSE(menu->buttonsShown);
  EXPECT_FALSE(menu->touchable());
  auto* blur = dynamic_cast<platform::BlurFilter*>(menu->filter().get());
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(blur->blurX(), 0.5);

  stage.addChild(window);
  endOfStep();
  window->Dispose();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_TRUE(menu->buttonsShown);
  EXPECT_TRUE(menu->touchable());
  EXPECT_EQ(menu->filter(), nullptr);
  EXPECT_EQ(window->parent(), nullptr);
}

// Over a running game the top bar exists; with no main menu alive the panels still follow.
TEST_F(SimpleRedWindowTest, ADialogOverAGameHidesTheInGamePanelsUntilItCloses) {
  for (bool withMenu : {true, false}) {
    SCOPED_TRACE(withMenu);
    // Both the stage and the fixture hold the menu, so both must let go before the second round
    // really runs without one.
    if (!withMenu) stage.removeChild(menu.get(), true);
    if (!withMenu) menu.reset();
    EXPECT_FALSE(InformPanel::IsHidden());
    InformPanel::Increase(10, InformPanel::PGold, 1);
    auto window = open();
    EXPECT_TRUE(InformPanel::IsHidden());
    endOfStep();
    window->Dispose();
    EXPECT_FALSE(InformPanel::IsHidden());
    InformPanel::EndGame();
  }
}

TEST_F(SimpleRedWindowTest, BuildsFrameAndButtonsOnceThePictureHasLoaded) {
  auto window = open("w");
  EXPECT_FALSE(window->isCreated());
  EXPECT_EQ(window->buttonOk, nullptr);
  endOfStep();
  ASSERT_TRUE(window->isCreated());
  EXPECT_EQ(log, std::vector<std::string>{"w created"});
  // Four frame quarters, then the two buttons.
  EXPECT_EQ(window->numChildren(), 6);
  EXPECT_EQ(window->getChildAt(3)->x(), SimpleRedWindow::FrameWidth);
  // A negative scale draws the picture mirrored, so this quarter is flipped top to bottom.
  EXPECT_EQ(window->getChildAt(3)->scaleY(), -1);
  ASSERT_NE(window->buttonOk, nullptr);
  EXPECT_EQ(window->buttonOk->text(), "OK");
  EXPECT_EQ(window->buttonOk->x(), 1280);
  EXPECT_EQ(window->buttonOk->y(), 830);
  EXPECT_EQ(window->buttonCancel->text(), "Back");
  EXPECT_EQ(window->buttonCancel->x(), 150);
  EXPECT_EQ(window->buttonOk->fontColor(), 0xFFFFFFu);
  EXPECT_EQ(window->buttonOk->fontSize(), 24);
  EXPECT_EQ(window->buttonOk->scaleWhenDown(), 0.9);
}

TEST_F(SimpleRedWindowTest, FitsTheStageAndPopsIn) {
  auto window = open();
  endOfStep();
  // The smaller ratio wins: 1024 / 1716 is about 0.597 and 768 / 992 about 0.774, so the width
  // decides. The window then fills the stage from x = 0 and, being about 592 high, starts near y =
  // 88.
  const double fitted = 1024.0 / 1716;
  // The pop-in starts at 0.6 of the fitted scale, about 0.358, and fully transparent. The position
  // already belongs to the final size, so it is not derived from the scale in force now.
  EXPECT_DOUBLE_EQ(window->scaleX(), 0.6 * fitted);
  EXPECT_EQ(window->alpha(), 0);
  EXPECT_DOUBLE_EQ(window->x(), 512 - 1716 * fitted / 2);
  EXPECT_DOUBLE_EQ(window->y(), 384 - 992 * fitted / 2);
  popIn();
  EXPECT_DOUBLE_EQ(window->scaleX(), fitted);
  EXPECT_DOUBLE_EQ(window->scaleY(), fitted);
  EXPECT_EQ(window->alpha(), 1);
}

TEST_F(SimpleRedWindowTest, WithoutItsPictureTheWindowStillWorks) {
  const std::filesystem::path empty =
      std::filesystem::path(std::getenv("BREVORN_TEST_ROOT")) / "noart";
  std::filesystem::create_directories(empty);
  // Overrides the fixture's folder for this test and has to be set before the window opens and
  // asks for its picture.
  const ScopedEnv noArt("BREVORN_APP_DIR", empty.string());
  platform::Log::startCapture();
  auto window = open();
  endOfStep();
  platform::Log::stopCapture();
  ASSERT_TRUE(window->isCreated());
  // The two buttons remain; the four frame quarters are left out.
  EXPECT_EQ(window->numChildren(), 2);
}

TEST_F(SimpleRedWindowTest, TheEndOfThePopInBlursTheWorldAndAnyCloseEndsIt) {
  auto world = std::make_shared<WARWorld>(0, 0, nullptr);
  auto first = open();
  auto second = open();
  endOfStep();
  popIn();
  auto* blur = dynamic_cast<platform::BlurFilter*>(world->filter().get());
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(blur->blurX(), 0.2);
  EXPECT_EQ(blur->blurY(), 1);
  // Closing one window clears the blur of the world although the other is still open; the blur is
  // not counted per window.
  second->Dispose();
  EXPECT_EQ(world->filter(), nullptr);
  EXPECT_TRUE(SimpleRedWindow::WindowExists());
  world->Dispose();
}

TEST_F(SimpleRedWindowTest, KeysReachTheOldestWindow) {
  auto older = open("older");
  auto newer = open("newer");
  endOfStep();
  ASSERT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), older.get());
  // OK closes the older window, which makes the newer one the next to receive keys.
  SimpleRedWindow::GetSimpleRedWindowInstance()->OnOK();
  EXPECT_EQ(log.back(), "older OK");
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), newer.get());
  SimpleRedWindow::GetSimpleRedWindowInstance()->OnBack();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
}

TEST_F(SimpleRedWindowTest, AKeyBeforeTheControlsExistOnlyClosesAndTheLateFrameBuildsNothing) {
  auto window = open("w");
  window->OnOK();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_TRUE(menu->buttonsShown);
  endOfStep();
  EXPECT_FALSE(window->isCreated());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(window->numChildren(), 0);
}

TEST_F(SimpleRedWindowTest, ASecondDisposeChangesNothing) {
  auto first = open();
  auto second = open();
  // Objects handed over are released last in, first out: b before a.
  first->setDisposedObject(std::make_shared<Tracked>(log, "a"));
  first->setDisposedObject(std::make_shared<Tracked>(log, "b"));
  endOfStep();
  first->Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{" created", " created", "b freed", "a freed"}));
  // Closing the first window shows the menu even though the second is still open. A window that
  // hands over to another must clear needShowMenu to avoid that.
  EXPECT_EQ(menu->shows, 1);
  EXPECT_EQ(first->numChildren(), 0);
  // The menu is hidden again by the window still open.
  OwnMenu::Hide();
  first->Dispose();
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(menu->shows, 1);
  EXPECT_FALSE(menu->buttonsShown);
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), second.get());
}

TEST_F(SimpleRedWindowTest, AHandOverKeepsTheMenuHidden) {
  auto first = open();
  auto successor = open();
  // Has to be set before Dispose(), which reads it. The successor keeps its own flag, so the menu
  // returns when that one closes.
  first->needShowMenu = false;
  first->Dispose();
  EXPECT_FALSE(menu->buttonsShown);
  successor->Dispose();
  EXPECT_TRUE(menu->buttonsShown);
}

TEST_F(SimpleRedWindowTest, AClosedWindowLivesUntilTheEndOfTheFrame) {
  // The returned pointer is dropped at once and the test keeps no owner of its own, so it can see
  // when the window is really freed.
  std::weak_ptr<ScriptedWindow> watched = open();
  endOfStep();
  // The window closes from inside its own button's event. Freeing it there would destroy the
  // button while it is still dispatching, so release waits for the deferred queue.
  watched.lock()->buttonOk->dispatchEventWith(platform::Event::TRIGGERED);
  EXPECT_FALSE(watched.expired());
  endOfStep();
  EXPECT_TRUE(watched.expired());
}

// During a pass the first window closes the second and opens a third in its own place.
class PassTest : public SimpleRedWindowTest {
 protected:
  PassTest() {
    // Runs inside a handler of the first window, in the middle of the pass. The second window is
    // closed and let go before its turn, so the pass must not reach it; the third joins too late
    // to be part of this pass.
    first->onPass = [this] {
      second->Dispose();
      second.reset();
      third = open("third");
      first->needShowMenu = false;
      first->Dispose();
    };
  }
  // Members are initialised in this order, before the constructor body, so the first window is the
  // oldest and gets its turn first. Neither is built, which is why no creation entries appear in
  // the log.
  std::shared_ptr<ScriptedWindow> first = open("first");
  std::shared_ptr<ScriptedWindow> second = open("second");
  std::shared_ptr<ScriptedWindow> third;
};

TEST_F(PassTest, MessageReachesOnlyWindowsStillOpenAtTheirTurn) {
  SimpleRedWindow::Message(7, "hi");
  EXPECT_EQ(log, std::vector<std::string>{"first 7 hi"});
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), third.get());
  // Closing the second window shows the menu, opening the third hides it again, and the first then
  // closes without showing it.
  EXPECT_FALSE(menu->buttonsShown);
}

TEST_F(PassTest, OrdersReachOnlyWindowsStillOpenAtTheirTurn) {
  SimpleRedWindow::AllWindowsExecuteOrder(Order());
  EXPECT_EQ(log, std::vector<std::string>{"first order"});
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), third.get());
}

TEST_F(SimpleRedWindowTest, AFailingWindowDoesNotStopTheOrderPass) {
  auto failing = open("failing");
  auto next = open("next");
  // The exception is caught for this window alone: its text goes to the log and the pass moves on
  // to the next window.
  failing->onPass = [] { throw std::runtime_error("bad order"); };
  platform::Log::startCapture();
  SimpleRedWindow::AllWindowsExecuteOrder(Order());
  const std::string logged = platform::Log::stopCapture();
  EXPECT_EQ(log, (std::vector<std::string>{"failing order", "next order"}));
  EXPECT_NE(logged.find("bad order"), std::string::npos);
}

TEST_F(SimpleRedWindowTest, MessageWithoutWindowsOrRootDoesNothing) {
  // With nothing open the message is dropped; it is not kept for a window opened later.
  SimpleRedWindow::Message(1, "lost");
  EXPECT_TRUE(log.empty());
}

}  // namespace

/*
 * Runs the welcome window against real archives and a real settings file, with time moved by hand.
 * The window waits with a running spinner until the page of the chosen language has been unpacked,
 * then shows it and enables its buttons. A flag button saves the language and starts another wait,
 * OK stores the check box and signs in, and Back closes without either. Tests usually call open(),
 * move the timers with wait(), press or tap a control, and then check the window, the settings
 * file and the menu behind it.
 */
#include "Menu/HelloWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Menu/MainMenuKit.h"
#include "Menu/ProfileDlg.h"
#include "Menu/myMessages.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Social.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/FileStore.h"
#include "platform/Timer.h"
#include "platform/TouchProcessor.h"
#include "support/FreshStatics.h"
#include "support/TouchDriver.h"
#include "support/ZipFixture.h"
#include "zip/ZipHelper.h"

namespace {

namespace fs = std::filesystem;

// Used both to register the spinner's pictures and to work out how many frames the animation
// should have.
constexpr int kProgressFrames = 18;

// The main menu with the offline archives in its application folder: English and Russian hold
// their welcome pages, the Chinese archive holds none and Korean has no archive at all. The
// start-up unpacking has begun but, until a test moves the timers, has written nothing.
class HelloWindowTest : public FreshStatics, protected MainMenuKit {
 protected:
  HelloWindowTest() {
    // Unpacking is stopped before the folder is deleted; otherwise a job still running could write
    // pages back into it, and a test would find a page it never waited for.
    ZipHelper::StopAll();
    fs::remove_all(offline());
    const fs::path archives = fs::path(std::getenv("BREVORN_APP_DIR")) / "offline";
    ZipFixture::Write(archives / "img_offline.zip", {{"ic_humside.png", "tile"}});
    ZipFixture::Write(archives / "en_offline.zip", {{"en_message_hello.html", "<p>Welcome</p>"}});
    ZipFixture::Write(archives / "ru_offline.zip", {{"ru_message_hello.html", "<p>Привет</p>"}});
    ZipFixture::Write(archives / "ch_offline.zip", {{"ch_games.html", "<p>About</p>"}});
    menu = openMenu();
    addPictures();
    // What opening the menu asked of the services is not under test.
    Social::clearServiceCalls();
    // Cleared so that a test can tell whether the window itself set it.
    Social::needSiginAfterInit = false;
  }
  ~HelloWindowTest() override {
    // The same order as in the constructor: stop the unpacking, let deferred work run, and delete
    // the folder last so that nothing fills it again. The stage belongs to the base class and is
    // still alive here.
    ZipHelper::StopAll();
    platform::DeferredQueue::run();
    fs::remove_all(offline());
  }

  static fs::path offline() { return FileManager::GetKalmora2Dir() / "offline"; }
  // The address at which the window is expected to show the welcome page of a language; the file
  // need not exist.
  static std::string page(const std::string& language) {
    return FileManager::GetOfflineDirSTR("offline/" + language + "_message_hello.html", false);
  }
  // The tiny atlas lacks the window's pictures; they are added once it has loaded.
  static void addPictures() {
    for (const char* key : {myTranslator::dialogsspr_circle0, myTranslator::dialogsspr_circle1,
                            myTranslator::languageus, myTranslator::languageru,
                            myTranslator::languageuk, myTranslator::languagech})
      myAtlases::AddTexture(key, platform::Texture::fromBitmap(platform::Bitmap::create(60, 40)));
    for (int i = 0; i < kProgressFrames; ++i) {
      std::string number = std::to_string(i);
      // Numbers are padded to three digits: 0 becomes 000 and 17 becomes 017.
      myAtlases::AddTexture(std::string(myTranslator::dialogsProgress_) +
                                std::string(3 - number.size(), '0') + number,
                            platform::Texture::fromSize(20, 20));
    }
  }
  // A window on the stage, built and popped in.
  std::shared_ptr<HelloWindow> open() {
    auto window = std::make_shared<HelloWindow>();
    stage->addChild(window);
    settle();
    return window;
  }
  // `ms` of interface timers (page polls and unpacking ticks), then a frame for the page view.
  void wait(double ms) {
    // Moves time in whole ticks, rounding up when ms is not a multiple of one. Deferred work runs
    // before each tick, so what one tick puts off is done before the next.
    for (double done = 0; done < ms; done += ZipHelper::kTickMs) {
      platform::DeferredQueue::run();
      platform::Timer::advance(ZipHelper::kTickMs);
    }
    frame();
  }
  // Calls the button's listeners directly, so it works on a button that is off the stage; the
  // closing test relies on this to show that a freed flag has none left.
  static void press(platform::Button& button) {
    button.dispatchEventWith(platform::Event::TRIGGERED, true);
  }
  // Taps the centre of the object through the touch processor. The check box is driven this way so
  // that it changes its own selection.
  void tap(const platform::DisplayObject& object) {
    const platform::Rectangle box = object.getBounds(nullptr);
    driver.tap(box.x + box.width / 2, box.y + box.height / 2);
  }
  // A missing file reads as empty text, so the searches below fail with a message instead of an
  // error.
  static std::string settingsFile() {
    return platform::FileStore::read(FileManager::GetKalmora2Dir() / "options.xml").value_or("");
  }
  static std::string shownText(const platform::WebView& view) {
    return view.page().boxes.empty() ? std::string() : view.page().boxes[0].text;
  }
  // The waiting flag, the spinner and the two bottom buttons change together: during a wait the
  // spinner is visible and running while OK and Back are disabled. The flags are not part of this
  // and can be pressed during a wait.
  static void expectWaiting(const HelloWindow& window, bool waiting) {
    EXPECT_EQ(window.waiting(), waiting);
    EXPECT_EQ(window.animate->visible(), waiting);
    EXPECT_EQ(window.animate->starting(), waiting);
    EXPECT_EQ(window.buttonOk->enabled(), !waiting);
    EXPECT_EQ(window.buttonCancel->enabled(), !waiting);
  }

  DynamicMenu* menu = nullptr;
  // The stage comes from the base class and so exists before these members; the driver needs the
  // processor declared above it.
  platform::TouchProcessor touches{stage.get()};
  TouchDriver driver{touches};
};

TEST_F(HelloWindowTest, ConstructionPlacesTheMediaMarkers) {
  // Removed first, so that the marker found afterwards must come from the constructor and not from
  // an earlier window.
  fs::remove(FileManager::GetKalmora2Dir() / ".nomedia");
  auto window = std::make_shared<HelloWindow>();
  EXPECT_TRUE(fs::exists(FileManager::GetKalmora2Dir() / ".nomedia"));
  EXPECT_TRUE(fs::exists(offline() / ".nomedia"));
  window->Dispose();
}

TEST_F(HelloWindowTest, ControlsStandInTheirPlaces) {
  struct Flag {
    // A pointer to member lets one table name the flag buttons of whichever window is under test.
    std::shared_ptr<platform::Button> HelloWindow::*button;
    const char* texture;
    double x;
  };
  auto window = open();
  ASSERT_TRUE(window->isCreated());
  EXPECT_EQ(window->webView->parent(), window.get());
  EXPECT_EQ(window->webView->viewPort(), (platform::Rectangle{100, 100, 1500, 650}));
  EXPECT_EQ(window->check->x(), 850);
  EXPECT_EQ(window->check->y(), 830);
  EXPECT_EQ(window->check->upState(), myAtlases::getTexture(myTranslator::dialogsspr_circle0));
  EXPECT_EQ(window->check->downState(), myAtlases::getTexture(myTranslator::dialogsspr_circle1));
  EXPECT_EQ(window->showAgain->x(), 990);
  EXPECT_EQ(window->showAgain->y(), 850);
  EXPECT_EQ(window->showAgain->text(), "Show again");
  EXPECT_EQ(window->buttonOk->text(), "OK");
  EXPECT_EQ(window->buttonCancel->text(), "Back");
  // The flags stand 120 apart, with the place at 880 left empty before the last one at 1000.
  for (const Flag& flag : {Flag{&HelloWindow::buttonEng, myTranslator::languageus, 520},
                           Flag{&HelloWindow::buttonRus, myTranslator::languageru, 640},
                           Flag{&HelloWindow::buttonUk, myTranslator::languageuk, 760},
                           Flag{&HelloWindow::buttonCh, myTranslator::languagech, 1000}}) {
    const platform::Button& button = *((*window).*flag.button);
    EXPECT_EQ(button.upState(), myAtlases::getTexture(flag.texture)) << flag.texture;
    EXPECT_EQ(button.x(), flag.x) << flag.texture;
    EXPECT_EQ(button.y(), 750) << flag.texture;
    EXPECT_EQ(button.scaleX(), 1.5) << flag.texture;
  }
  EXPECT_EQ(window->animate->x(), 800);
  EXPECT_EQ(window->animate->y(), SimpleRedWindow::ButtonRow);
  // Of 18 pictures the first one and the last four are left out, which makes 13 frames.
  EXPECT_EQ(window->animate->numFrames(), kProgressFrames - 5) << "first and last four dropped";
  EXPECT_EQ(window->animate->clip().fps(), 3);
}

TEST_F(HelloWindowTest, TheFirstWaitEndsWhenThePollFindsTheUnpackedPage) {
  auto window = open();
  EXPECT_TRUE(window->check->isSelected()) << "Hello is 1 by default";
  expectWaiting(*window, true);
  EXPECT_TRUE(window->polling());
  // No address is set before the page is on disk, so the view does not show a missing page while
  // waiting.
  EXPECT_TRUE(window->webView->location().empty());

  wait(HelloWindow::Delay);
  expectWaiting(*window, false);
  EXPECT_FALSE(window->polling()) << "stopped for good";
  EXPECT_EQ(window->webView->location(), page("en"));
  EXPECT_EQ(shownText(*window->webView), "Welcome");
}

TEST_F(HelloWindowTest, ALanguageWhosePageNeverArrivesKeepsWaitingButEscapeStillCloses) {
  myOptions::Language = "kr";
  auto window = open();
  // Twenty times the delay that is enough for English; the poll does not give up after a number of
  // tries.
  wait(20 * HelloWindow::Delay);
  expectWaiting(*window, true);
  EXPECT_TRUE(window->polling());

  // Calls the window and not its button, which is disabled during the wait, so the user is not
  // locked in.
  SimpleRedWindow::GetSimpleRedWindowInstance()->OnBack();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_FALSE(window->polling());
  EXPECT_FALSE(window->animate->starting());
  EXPECT_EQ(Social::initRequests(), 0);
  EXPECT_EQ(myOptions::Hello, 1);
}

TEST_F(HelloWindowTest, AFlagSavesTheLanguageWaitsForItsArchiveAndRelabelsTheWindow) {
  auto window = open();
  wait(HelloWindow::Delay);
  press(*window->buttonRus);
  EXPECT_EQ(myOptions::Language, "ru");
  // The language reaches the file as soon as the flag is pressed, without waiting for the page or
  // for OK.
  EXPECT_NE(settingsFile().find("Language='ru'"), std::string::npos) << settingsFile();
  expectWaiting(*window, true);
  EXPECT_EQ(window->buttonOk->text(), "OK") << "relabelled once the page is there";

  wait(HelloWindow::Delay);
  expectWaiting(*window, false);
  EXPECT_EQ(window->webView->location(), page("ru"));
  EXPECT_EQ(shownText(*window->webView), "Привет");
  EXPECT_EQ(window->buttonCancel->text(), myMessages::GetString(myMessages::MES_Back));
  EXPECT_NE(window->buttonCancel->text(), "Back");
  EXPECT_EQ(window->showAgain->text(), "Показывать снова");
  // The 16 characters include the space: 16 * 29 = 464. The field has to grow with the new text or
  // the longer Russian label would not fit.
  EXPECT_EQ(window->showAgain->fieldWidth(), 16 * (24 + 5)) << "wide enough for its letters";
  EXPECT_EQ(window->buttonOk->text(), myMessages::GetString(myMessages::MES_OK));
  EXPECT_EQ(menu->button("campaign")->text(), "Campaign") << "the menu waits for OK";
}

// After a flag the wait ends when the archive is unpacked, whether or not it held the page. The
// first wait differs: its poll looks for the page itself and goes on without it.
TEST_F(HelloWindowTest, AChineseArchiveWithoutTheWelcomePageEndsTheWaitOnAMissingPage) {
  auto window = open();
  wait(HelloWindow::Delay);
  press(*window->buttonCh);
  wait(HelloWindow::Delay);
  expectWaiting(*window, false);
  EXPECT_EQ(window->webView->location(), page("ch")) << "no English page stands in";
  EXPECT_TRUE(window->webView->showsNotFound());
  EXPECT_EQ(window->showAgain->text(), "再次显示");
}

TEST_F(HelloWindowTest, AFlagDuringTheFirstWaitIsServedByTheUnpackingAndThePollEnds) {
  myOptions::Language = "kr";
  auto window = open();
  wait(HelloWindow::Delay);
  press(*window->buttonEng);
  // Pressing a flag does not stop the first poll. Once the language is English the poll looks for
  // the English page, finds it and ends, while the unpacking ends the wait that the flag began.
  EXPECT_TRUE(window->polling());
  wait(HelloWindow::Delay);
  expectWaiting(*window, false);
  EXPECT_FALSE(window->polling()) << "the poll found the English page too";
  EXPECT_EQ(window->webView->location(), page("en"));
  EXPECT_EQ(shownText(*window->webView), "Welcome");
}

TEST_F(HelloWindowTest, OkStoresTheBoxSavesSignsInAndTheNextStartFollowsIt) {
  struct Case {
    int hello;
    bool toggle;
    int stored;
  };
  // The box starts ticked for Hello 1 and 3 and unticked for 2, and OK stores just 1 or 0. So 3
  // left alone becomes 1, and 2 with the box tapped becomes 1 as well.
  for (const Case& c : {Case{1, false, 1}, Case{1, true, 0}, Case{3, false, 1}, Case{3, true, 0},
                        Case{2, true, 1}}) {
    // Each pass signs in as at a run's start.
    Social::ResetStatics();
    myOptions::Hello = c.hello;
    auto window = open();
    wait(HelloWindow::Delay);
    if (c.toggle) tap(*window->check);
    EXPECT_EQ(window->check->isSelected(), c.stored == 1) << c.hello;
    // Counted just before OK, so the difference of one below belongs to the button alone.
    const int requests = Social::initRequests();
    press(*window->buttonOk);
    EXPECT_EQ(myOptions::Hello, c.stored) << c.hello;
    EXPECT_NE(settingsFile().find("Hello='" + std::to_string(c.stored) + "'"), std::string::npos)
        << settingsFile();
    EXPECT_TRUE(Social::IsLogin());
    EXPECT_EQ(Social::initRequests(), requests + 1);
    EXPECT_FALSE(SimpleRedWindow::WindowExists());
    // The greeting, where the sign-in opened one, keeps the menu hidden until it closes.
    if (ProfileDlg* profile = ProfileDlg::GetInstance()) profile->Close();
    EXPECT_TRUE(menu->buttonPanel()->visible());

    // Going back to the defaults and reading the file makes the next menu follow what was saved,
    // not what is still in memory.
    myOptions::ResetDefaults();
    myOptions::ReadOptions();
    // Makes the next menu the first opening of a run; later openings show no welcome window
    // whatever is stored.
    DynamicMenu::helpFlag = 0;
    auto next = std::make_shared<DynamicMenu>();
    stage->addChild(next);
    auto* welcome = top<HelloWindow>();
    EXPECT_EQ(welcome != nullptr, c.stored == 1) << c.hello;
    if (welcome) welcome->OnBack();
    next->Dispose();
    next->removeFromParent(true);
    frame();
  }
}

// The sign-in that OK starts is through at once and opens the profile window in the welcome
// window's place: the main menu stays hidden and blurred behind it until it closes.
TEST_F(HelloWindowTest, OkHandsTheHiddenMenuOverToTheProfileWindow) {
  auto window = open();
  wait(HelloWindow::Delay);
  press(*window->buttonOk);
  ProfileDlg* profile = ProfileDlg::GetInstance();
  ASSERT_NE(profile, nullptr);
  settle();
  ASSERT_TRUE(profile->isCreated());
  EXPECT_EQ(profile->parent(), stage.get()) << "it did not give way";
  EXPECT_FALSE(menu->buttonPanel()->visible());
  EXPECT_NE(menu->filter(), nullptr);
  EXPECT_FALSE(menu->touchable());
  // Until this press the hidden state belongs to the profile window; closing it brings back the
  // panel, removes the filter and lets the menu take touches again.
  profile->okButton()->dispatchEventWith(platform::Event::TRIGGERED, true);
  frame();
  EXPECT_TRUE(menu->buttonPanel()->visible());
  EXPECT_EQ(menu->filter(), nullptr);
  EXPECT_TRUE(menu->touchable());
}

TEST_F(HelloWindowTest, OkRelabelsTheMenuInThePickedLanguage) {
  auto window = open();
  wait(HelloWindow::Delay);
  press(*window->buttonRus);
  wait(HelloWindow::Delay);
  press(*window->buttonOk);
  EXPECT_EQ(menu->button("campaign")->text(), myMessages::GetString(myMessages::MES_Campaing));
  // Also compared with the English text, so the test cannot pass on a label that was never
  // changed.
  EXPECT_NE(menu->button("campaign")->text(), "Campaign");
}

TEST_F(HelloWindowTest, BackAfterAFlagKeepsTheLanguageButStoresAndSignsNothing) {
  auto window = open();
  wait(HelloWindow::Delay);
  press(*window->buttonRus);
  wait(HelloWindow::Delay);
  // Unticks the box, which would store 0 on OK; Back must leave Hello at 1.
  tap(*window->check);
  press(*window->buttonCancel);
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_EQ(myOptions::Language, "ru");
  EXPECT_EQ(myOptions::Hello, 1) << "the unticked box is not stored";
  EXPECT_FALSE(Social::needSiginAfterInit);
  EXPECT_EQ(Social::initRequests(), 0);
  EXPECT_EQ(menu->button("campaign")->text(), "Campaign");
  EXPECT_TRUE(menu->buttonPanel()->visible());
}

TEST_F(HelloWindowTest, ClosingFreesTheControlsAndIgnoresALateUnpacking) {
  auto window = open();
  wait(HelloWindow::Delay);
  // The window drops its own pointers when it closes, so these copies keep the controls alive for
  // the checks that follow.
  const std::shared_ptr<platform::Button> flag = window->buttonUk;
  const std::shared_ptr<platform::WebView> view = window->webView;
  const std::shared_ptr<img::atlas::ProgressAnimation> spinner = window->animate;
  press(*flag);
  ASSERT_TRUE(spinner->starting());
  window->OnBack();
  EXPECT_FALSE(SimpleRedWindow::WindowExists()) << "Back is a key here, not the disabled button";
  EXPECT_EQ(window->buttonUk, nullptr);
  EXPECT_EQ(window->webView, nullptr);
  EXPECT_EQ(flag->parent(), nullptr);
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_EQ(spinner->parent(), nullptr);
  EXPECT_FALSE(spinner->starting());

  // The earlier press had changed the language. Setting it to English makes a listener still
  // attached to the flag show up as another change.
  myOptions::Language = "en";
  press(*flag);
  EXPECT_EQ(myOptions::Language, "en") << "a freed flag has no listener left";
  wait(HelloWindow::Delay);
  // This window is closed but still held by the test. The late end of the unpacking must leave its
  // state alone, so it still reads as waiting.
  EXPECT_TRUE(window->waiting()) << "the unpacking's end finds the window closed";

  auto gone = open();
  press(*gone->buttonRus);
  gone->OnBack();
  // Watches without owning. Once the test's pointer is gone and a frame has passed, expiry proves
  // that neither the stage nor the running unpacking keeps the window alive, and the unpacking
  // must then finish without it.
  const std::weak_ptr<HelloWindow> watched = gone;
  gone.reset();
  frame();
  ASSERT_TRUE(watched.expired());
  wait(HelloWindow::Delay);
  EXPECT_TRUE(fs::exists(offline() / "ru_message_hello.html")) << "unpacked after the window";
}

TEST_F(HelloWindowTest, AKeyBeforeTheFrameClosesWithoutStoringOrSigningIn) {
  auto window = std::make_shared<HelloWindow>();
  stage->addChild(window);
  window->OnOK();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  // Gives the closed window the frames in which it would have been built; it must stay unbuilt.
  settle();
  EXPECT_FALSE(window->isCreated());
  EXPECT_EQ(Social::initRequests(), 0);
  EXPECT_EQ(myOptions::Hello, 1);
}

}  // namespace

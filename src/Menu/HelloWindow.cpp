/*
 * Shows the welcome page as soon as its file is on the device and lets the player change its
 * language. Two paths lead to the page: a timer that looks for the file every 100 ms after
 * OnCreate, and the completion of a download that a flag started. Both end the waiting state, load
 * the page and relabel the window. PageAddress reads the language from myOptions at each call, so
 * a flag needs only to set it there.
 */
#include "Menu/HelloWindow.h"

#include <exception>
#include <utility>

#include "Menu/Controlls/myControlsOption.h"
#include "Menu/OwnMenu.h"
#include "Menu/ProfileDlg.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/Files/myFile.h"
#include "framework/GooglePlay/Social.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "zip/DownloadOfflineFiles.h"

namespace {

// The bit of `Hello` that opens this window at the next start.
constexpr int kShowAgain = 1;

constexpr double kPageX = 100;
constexpr double kPageY = 100;
constexpr double kPageWidth = 1500;
constexpr double kPageHeight = 650;

constexpr double kCheckX = 850;
constexpr double kCheckY = 830;
constexpr double kLabelX = 990;
constexpr double kLabelY = 850;
constexpr double kLabelHeight = 40;
constexpr double kLabelSize = 24;
// The label's width follows its letters, as myControlsOption::AddLabel makes it.
constexpr double kLetterWidth = kLabelSize + 5;

constexpr double kFlagY = 750;
constexpr double kFlagScale = 1.5;
constexpr double kEngX = 520;
constexpr double kRusX = 640;
constexpr double kUkX = 760;
constexpr double kChX = 1000;

constexpr double kSpinnerX = 800;
constexpr int kSpinnerFps = 3;
// The spinner leaves out the first progress frame and the last four.
constexpr int kDroppedLastFrames = 4;

}  // namespace

HelloWindow::HelloWindow() {
  myFile::CreateNomediaFile();
}

std::string HelloWindow::PageAddress() {
  return FileManager::GetOfflineDirSTR("offline/" + myOptions::Language + "_message_hello.html",
                                       false);
}

// The base call comes first because it makes OK and Back, and addSpinner must precede setWaiting,
// which uses all three without null checks.
void HelloWindow::OnCreate() {
  SimpleRedWindow::OnCreate();
  addCheck();
  addPage();
  addFlags();
  addSpinner();
  setWaiting(true);
  startPoll();
}

void HelloWindow::addCheck() {
  check =
      std::make_shared<myCheckButton>(myAtlases::getTexture(myTranslator::dialogsspr_circle0), "",
                                      myAtlases::getTexture(myTranslator::dialogsspr_circle1));
  check->setName("check");
  // Only the lowest bit counts: 1 or 3 ticks the box, 0 or 2 leaves it empty.
  check->setIsSelected(myOptions::Hello & kShowAgain);
  check->setPosition(kCheckX, kCheckY);
  addChild(check);
  setDisposedObject(check);
  showAgain =
      myControlsOption::AddLabel(*this, kLabelX, kLabelY, 0, kLabelHeight,
                                 myMessages::GetString(myMessages::MES_ShowAgain), kLabelSize);
  setDisposedObject(showAgain);
}

// Unlike the check box and the label, the page view is not handed to setDisposedObject; Dispose
// takes it down itself.
void HelloWindow::addPage() {
  webView = std::make_shared<platform::WebView>();
  webView->setName("page");
  webView->setViewPort(kPageX, kPageY, kPageWidth, kPageHeight);
  addChild(webView);
}

void HelloWindow::addFlags() {
  buttonEng = addFlag(myTranslator::languageus, kEngX, "en");
  buttonRus = addFlag(myTranslator::languageru, kRusX, "ru");
  buttonUk = addFlag(myTranslator::languageuk, kUkX, "uk");
  buttonCh = addFlag(myTranslator::languagech, kChX, "ch");
}

std::shared_ptr<platform::Button> HelloWindow::addFlag(const char* texture, double x,
                                                       std::string language) {
  auto flag = std::make_shared<platform::Button>(myAtlases::getTexture(texture));
  flag->setName(language);
  flag->setScale(kFlagScale);
  flag->setPosition(x, kFlagY);
  // Registered with `this` as owner, so that Dispose can drop it through removeEventListenersOf.
  // The name is set before the string is moved into the listener.
  flag->addEventListener(
      platform::Event::TRIGGERED,
      [this, language = std::move(language)](platform::Event&) { onFlag(language); }, this);
  addChild(flag);
  return flag;
}

void HelloWindow::addSpinner() {
  animate = std::make_shared<img::atlas::ProgressAnimation>(false);
  animate->setName("animate");
  animate->setPosition(kSpinnerX, ButtonRow);
  animate->removeFrameAt(0);
  // The last index is read anew each time because every removal shortens the list. Of 12 frames,
  // 11 remain after the first removal, then indexes 10, 9, 8 and 7 go and 7 frames are left.
  for (int i = 0; i < kDroppedLastFrames; ++i) animate->removeFrameAt(animate->numFrames() - 1);
  addChild(animate);
  setDisposedObject(animate);
}

void HelloWindow::startPoll() {
  pageTimer = std::make_unique<platform::Timer>(Delay);
  pageTimer->addEventListener(
      platform::Event::TIMER, [this](platform::Event&) { onPoll(); }, this);
  pageTimer->start();
}

// A missing file just means waiting for the next tick. Once it is there the timer stops first, so
// this path loads the page once.
void HelloWindow::onPoll() {
  if (!myFile::FileExists(PageAddress())) return;
  pageTimer->stop();
  setWaiting(false);
  showPage();
  relabel();
}

// If the first poll is still running, its next tick already looks for the page of the new language
// and may show it before the download reports back.
void HelloWindow::onFlag(const std::string& language) {
  myOptions::Language = language;
  // Every game start reads the settings file again; an unsaved pick would not outlive it.
  if (!myOptions::SaveOptions()) platform::Log::error("HelloWindow: the language was not saved");
  setWaiting(true);
  // The completion may come after the window is gone.
  DownloadOfflineFiles::DownloadFiles([this, life = watch()] {
    // `life` does not keep the window alive; it must be tested before `this` is touched.
    if (!life.expired()) onUnpacked();
  });
}

void HelloWindow::onUnpacked() {
  // A closed window can still be held by someone, and its page view is already null by then.
  if (isDisposed()) return;
  try {
    // Comes before the page is loaded, so OK and Back work again even if loading throws. The catch
    // keeps the exception out of the download's callback.
    setWaiting(false);
    showPage();
    relabel();
  } catch (const std::exception& error) {
    platform::Log::warning(std::string("HelloWindow: the unpacked page failed: ") + error.what());
  }
}

// The one place that switches the waiting state, which keeps the flag, the spinner and the two
// buttons in step. It needs a built window.
void HelloWindow::setWaiting(bool waiting) {
  waiting_ = waiting;
  animate->setVisible(waiting);
  if (waiting)
    animate->Start(kSpinnerFps);
  else
    animate->Stop();
  buttonOk->setEnabled(!waiting);
  buttonCancel->setEnabled(!waiting);
}

void HelloWindow::showPage() {
  webView->loadURL(PageAddress());
}

void HelloWindow::relabel() {
  buttonCancel->setText(myMessages::GetString(myMessages::MES_Back));
  std::string text = myMessages::GetString(myMessages::MES_ShowAgain);
  // The length counts characters, not bytes, so Cyrillic text does not get double the width: 10
  // letters give 10 x 29 = 290. It is measured before the text is moved away.
  showAgain->setFieldSize(platform::Utf8::length(text) * kLetterWidth, kLabelHeight);
  showAgain->setText(std::move(text));
  buttonOk->setText(myMessages::GetString(myMessages::MES_OK));
}

void HelloWindow::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  // Replaces the whole value, so `Hello` is 1 or 0 afterwards.
  myOptions::Hello = check->isSelected() ? kShowAgain : 0;
  if (!myOptions::SaveOptions()) platform::Log::error("HelloWindow: the settings were not saved");
  // Set before init, so that the flag is already there when the initialisation runs.
  Social::needSiginAfterInit = true;
  Social::getInstance()->init();
  // The menu behind this window still has its old labels if a flag was pressed.
  OwnMenu::TranslateMenu();
  // A sign-in that is through at once has opened the profile window in this one's place, and
  // that window keeps the menu hidden until it closes.
  if (ProfileDlg::GetInstance()) needShowMenu = false;
  SimpleRedWindow::OnOK(event);
}

void HelloWindow::Dispose() {
  // Everything here is checked for null because the window can close before OnCreate has built its
  // parts.
  if (pageTimer) {
    pageTimer->stop();
    pageTimer->removeEventListenersOf(this);
  }
  // The flags are freed here since addFlag does not register them for disposal. Resetting each
  // pointer makes a further call skip it.
  for (std::shared_ptr<platform::Button>* flag : {&buttonEng, &buttonRus, &buttonUk, &buttonCh}) {
    if (!*flag) continue;
    (*flag)->removeEventListenersOf(this);
    (*flag)->removeFromParent(true);
    flag->reset();
  }
  if (animate) animate->Stop();
  SimpleRedWindow::Dispose();
  if (webView) webView->removeFromParent(true);
  webView.reset();
}

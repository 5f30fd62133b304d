#pragma once

#include <memory>
#include <string>

#include "Menu/Controlls/myCheckButton.h"
#include "Menu/SimpleRedWindow.h"
#include "img/atlas/ProgressAnimation.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

// The welcome window of the first start: the welcome page in the current language, four flags
// that switch the language, and a box for showing it again at the next start. It waits with a
// spinner and OK and Back disabled until the page has been unpacked. OK stores the box into
// `Hello`, saves the settings, starts the sign-in and relabels the menu; Back only closes.
class HelloWindow : public SimpleRedWindow {
 public:
  // The period of the page poll, in milliseconds.
  static constexpr double Delay = 100;

  // Places the media-scanner markers of the game folders.
  HelloWindow();

  // The welcome page of the current language, as a file address; no English stands in for it.
  static std::string PageAddress();

  void OnCreate() override;
  void OnOK(platform::Event* event = nullptr) override;
  void Dispose() override;

  // The spinner runs and OK and Back are disabled.
  bool waiting() const { return waiting_; }
  // The page poll is still looking for the first page.
  bool polling() const { return pageTimer && pageTimer->running(); }

  const char* typeName() const override { return "HelloWindow"; }

  // Null until the frame has loaded; the flags and the page view are freed at close.
  std::shared_ptr<platform::WebView> webView;
  std::shared_ptr<myCheckButton> check;
  std::shared_ptr<platform::TextField> showAgain;
  std::shared_ptr<platform::Button> buttonEng;
  std::shared_ptr<platform::Button> buttonRus;
  std::shared_ptr<platform::Button> buttonUk;
  std::shared_ptr<platform::Button> buttonCh;
  std::shared_ptr<img::atlas::ProgressAnimation> animate;

 private:
  void addCheck();
  void addPage();
  void addFlags();
  std::shared_ptr<platform::Button> addFlag(const char* texture, double x, std::string language);
  void addSpinner();
  void startPoll();
  void onPoll();
  void onFlag(const std::string& language);
  void onUnpacked();
  void setWaiting(bool waiting);
  void showPage();
  void relabel();

  std::unique_ptr<platform::Timer> pageTimer;
  bool waiting_ = false;
};

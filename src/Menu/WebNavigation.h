#pragma once

#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

// A dialog whose page view's address is looked at once a second: a tournament's configuration
// page hands over to the tournament list, a page of the video site goes to the system browser.
// Subclasses make the page view.
class WebNavigation : public SimpleRedWindow {
 public:
  static constexpr const char* ConfigurationPage = "TournamentConfig";

  void OnCreate() override;
  void Dispose() override;

  // Looks at the address now, as the watcher does each second.
  void watch();
  std::string pageUrl() const { return webView ? webView->location() : std::string(); }
  // The page view, or null before the window has made it.
  platform::WebView* page() const { return webView.get(); }
  const char* typeName() const override { return "WebNavigation"; }

 protected:
  // A waiting room follows no configuration page.
  virtual bool followsConfigurations() const { return true; }

  std::shared_ptr<platform::WebView> webView;

 private:
  // True when the window closed.
  bool followConfiguration(const std::string& url);
  void followVideo(const std::string& url);

  std::unique_ptr<platform::Timer> watcher_;
  // A configuration address whose id failed its check, logged once.
  std::string refused_;
};

#pragma once

#include <string>

#include "Menu/SimpleRedWindow.h"

// A dialog that shows one page: the tutorial pages and the About page. Closing it lets a paused
// game run again. The page view itself comes with the platform's web view.
class HelpWindow : public SimpleRedWindow {
 public:
  // `url` is a file address as FileManager::GetOfflineDirSTR gives it.
  explicit HelpWindow(std::string url);

  const std::string& url() const { return url_; }

  void Dispose() override;
  // Goes back in the page history and never closes, built or not; only OK closes the window.
  void OnBack(platform::Event* event = nullptr) override {}

  const char* typeName() const override { return "HelpWindow"; }

 private:
  std::string url_;
};

#pragma once

#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/WebView.h"

// A dialog that shows one page: the tutorial pages and the About page. Back steps back through
// the pages its links led to; only OK closes it. Closing it lets a paused game run again.
class HelpWindow : public SimpleRedWindow {
 public:
  // `url` is a file address as FileManager::GetOfflineDirSTR gives it.
  explicit HelpWindow(std::string url);

  const std::string& url() const { return url_; }

  void OnCreate() override;
  void Dispose() override;
  // Goes back in the page history and never closes, built or not.
  void OnBack(platform::Event* event = nullptr) override;

  const char* typeName() const override { return "HelpWindow"; }

  // Made when the window is built; freed at close.
  std::shared_ptr<platform::WebView> webView;

 private:
  std::string url_;
};

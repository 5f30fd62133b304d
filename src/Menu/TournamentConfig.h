#pragma once

#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

// The configuration page of a tournament just created. Create stays disabled until the page
// says it is filled in; it saves the tournament. Every way out leads back to the tournament list.
class TournamentConfig : public SimpleRedWindow {
 public:
  static constexpr const char* ReadyState = "state=1";

  explicit TournamentConfig(std::string id);

  void OnCreate() override;
  // Saves the tournament and returns to the list.
  void OnOK(platform::Event* event = nullptr) override;
  void Dispose() override;

  // The timer's look at the address, as it runs each second.
  void onTimer();
  const std::string& id() const { return id_; }
  std::string pageUrl() const { return webView ? webView->location() : std::string(); }
  const char* typeName() const override { return "TournamentConfig"; }

  std::shared_ptr<platform::WebView> webView;

 private:
  std::string id_;
  std::unique_ptr<platform::Timer> myTimer;
};

#pragma once

#include <memory>
#include <string>

#include "Engine/MissionRecord.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"
#include "platform/ScrollContainer.h"
#include "platform/WebView.h"

// The campaign window: one tile per campaign, the chosen campaign's description page, Start
// (on to its mission list) and Load. The first campaign is chosen when the pop-in ends. The page
// view lies over the stage, outside the window, placed at the window's final scale.
class Campaing : public SimpleRedWindow {
 public:
  void OnCreate() override;
  void onTween() override;
  // Opens the mission list of the chosen campaign in this window's place.
  void OnOK(platform::Event* event = nullptr) override;
  void Dispose() override;

  // What the page view shows; empty before the first page and after closing.
  std::string pageUrl() const { return webView ? webView->location() : std::string(); }
  const char* typeName() const override { return "Campaing"; }

  std::shared_ptr<platform::ScrollContainer> container;
  std::shared_ptr<platform::Button> buttonLoad;
  // The chosen campaign: its `Name`, `ID` and `img`; null while none is chosen.
  std::shared_ptr<MissionRecord> optionsMap;
  // Made when the first page is shown; freed at close.
  std::shared_ptr<platform::WebView> webView;

 private:
  void addTiles();
  void choose(std::shared_ptr<MissionRecord> record);
  void showPage();
  void openLoadDialog();
};

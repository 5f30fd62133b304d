#pragma once

#include <memory>
#include <string>

#include "Engine/MissionRecord.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"
#include "platform/ScrollContainer.h"

// The campaign window: one tile per campaign, the chosen campaign's description page, Start
// (on to its mission list) and Load. The first campaign is chosen when the pop-in ends.
class Campaing : public SimpleRedWindow {
 public:
  void OnCreate() override;
  void onTween() override;
  // Opens the mission list of the chosen campaign in this window's place.
  void OnOK(platform::Event* event = nullptr) override;
  void Dispose() override;

  // What the page view shows; empty before the first page.
  const std::string& pageUrl() const { return pageUrl_; }
  const char* typeName() const override { return "Campaing"; }

  std::shared_ptr<platform::ScrollContainer> container;
  std::shared_ptr<platform::Button> buttonLoad;
  // The chosen campaign: its `Name`, `ID` and `img`; null while none is chosen.
  std::shared_ptr<MissionRecord> optionsMap;

 private:
  void addTiles();
  void choose(std::shared_ptr<MissionRecord> record);
  void openLoadDialog();

  std::string pageUrl_;
};

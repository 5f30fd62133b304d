#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Engine/MissionRecord.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"
#include "platform/ScrollContainer.h"
#include "platform/WebView.h"

// The mission list of the campaign in MissionXML::ID: one tile per mission, the briefing page of
// the chosen one, Start and Load. It opens with the furthest mission reached chosen and scrolled
// to; after the last mission has been won nothing is chosen.
class StandartMisions : public SimpleRedWindow {
 public:
  static constexpr double ScrollSeconds = 0.998;

  void OnCreate() override;
  // Starts the chosen mission; without one, OK is disabled until a tile is tapped.
  void OnOK(platform::Event* event = nullptr) override;
  void Dispose() override;

  // The address of the offline page `name` in the current language, English when it is missing.
  static std::string PageAddress(const std::string& name);
  // The furthest mission reached in the active campaign, between 0 and `missionCount`: the
  // settings file may hold any number, and one outside the table is logged and clamped.
  static int FurthestMission(std::size_t missionCount);

  // What the page view shows; empty before the first page and after closing.
  std::string pageUrl() const { return webView ? webView->location() : std::string(); }
  const char* typeName() const override { return "StandartMisions"; }

  std::shared_ptr<platform::ScrollContainer> container;
  std::shared_ptr<platform::Button> loadGame;
  // The chosen mission, a row of the catalogue; null while none is chosen.
  std::shared_ptr<MissionRecord> optionsMap;
  // Inside the window; made when the first page is shown, freed at close.
  std::shared_ptr<platform::WebView> webView;

 private:
  void addTiles();
  void preselect();
  void choose(std::shared_ptr<MissionRecord> record);
  void showPage();
  void startMission();
  void openLoadDialog();
};

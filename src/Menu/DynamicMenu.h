#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Menu/OwnMenu.h"
#include "platform/Button.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"

class WARWorld;

// The main menu between games: the game's name and a column of five buttons over a live game
// of two computer opponents on the menu map, which the menu ticks itself. After a campaign game
// it reopens that campaign's mission list.
class DynamicMenu : public OwnMenu {
 public:
  // The column's buttons, top to bottom; `slot` places a button at y = -60 + 70 x slot.
  struct Entry {
    const char* name;
    int textId;
    int slot;
  };
  static const std::vector<Entry>& Entries();

  static constexpr double ButtonX = 20;
  static constexpr double PanelMargin = 1.07;
  static constexpr double PopInAlphaSeconds = 0.3;
  static constexpr double PopInScaleSeconds = 0.5;
  static constexpr double PopInStartScale = 0.6;
  static constexpr const char* MenuTrack = "menu_track";

  // How many main menus this run has opened; never reset.
  static inline int32_t helpFlag = 0;

  // The pop-in runs on `juggler`, which must outlive the menu.
  explicit DynamicMenu(platform::Juggler& juggler = platform::Juggler::main());

  void HideButtons() override;
  // The panel pops in, except for the first time after a campaign game.
  void ShowButtons() override;
  // Relabels the buttons in the current language.
  void Translate() override;
  // Stops the ticking and takes the demo world and its container down.
  void Dispose() override;
  // Starts the demo game on the first menu map of the catalogue.
  void RestartGame();

  platform::ScrollContainer* scrollContainer() const { return scrollContainer_.get(); }
  WARWorld* world() const { return world_.get(); }
  platform::Sprite* buttonPanel() const { return panel_.get(); }
  // The button of `Entries()` with that name, or null.
  platform::Button* button(const std::string& name) const;
  const char* typeName() const override { return "DynamicMenu"; }

  // The menu follows a campaign game and must reopen its mission list.
  bool needShowCampaingDlg = false;

 private:
  void onAddedToStage();
  void addTitle(double stageWidth, double stageHeight);
  void addButtonPanel(double stageWidth, double stageHeight);
  void onButton(const Entry& entry);
  void openWindow(std::shared_ptr<platform::DisplayObject> window);
  void firstOpening();
  void exitGame();
  void popIn();

  platform::Juggler& juggler_;
  std::shared_ptr<platform::ScrollContainer> scrollContainer_;
  std::shared_ptr<WARWorld> world_;
  std::shared_ptr<platform::Sprite> panel_;
  std::vector<std::shared_ptr<platform::Button>> buttons_;
  double panelScale_ = 1;
};

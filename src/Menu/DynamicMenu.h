#pragma once

#include <memory>

#include "Menu/OwnMenu.h"
#include "platform/ScrollContainer.h"

// The main menu between games. For now it shows the game's name and the first button of its
// column over an empty map view; the demo game behind it and the working buttons come with the
// menus.
class DynamicMenu : public OwnMenu {
 public:
  DynamicMenu();

  void HideButtons() override;
  void ShowButtons() override;
  void Dispose() override;

  platform::ScrollContainer* scrollContainer() const { return scrollContainer_.get(); }
  const char* typeName() const override { return "DynamicMenu"; }

 private:
  void onAddedToStage();
  void addTitle(double stageWidth, double stageHeight);
  void addButtons(double stageWidth, double stageHeight);

  std::shared_ptr<platform::ScrollContainer> scrollContainer_;
  std::shared_ptr<platform::Sprite> buttons_;
};

#pragma once

#include <memory>

#include "Menu/Controlls/mySpin.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"

// The pause dialog of a running game, opened from the top bar's options button while the game
// stands still: the two volumes, Save opens the save dialog, Back resigns the mission and, with
// the debug setting on, "Show log" shows the debug log. Saves are loaded from the campaign
// window. Every way of closing it lets the world tick again.
class GamePause : public SimpleRedWindow {
 public:
  void OnCreate() override;
  // Stores and applies the volumes.
  void OnOK(platform::Event* event = nullptr) override;
  // Resigns: the mission ends as lost.
  void OnBack(platform::Event* event = nullptr) override;
  void Dispose() override;

  const char* typeName() const override { return "GamePause"; }

  // Null until the frame has loaded.
  std::shared_ptr<mySpin> soundSpin;
  std::shared_ptr<mySpin> musicSpin;
  std::shared_ptr<platform::Button> buttonSave;
  // Null unless `showStats` is on.
  std::shared_ptr<platform::Button> buttonShowLog;

 private:
  std::shared_ptr<platform::Button> addButton(int textId, double x);
  // Closes as OK does, handing over to another dialog.
  void openDialog(std::shared_ptr<platform::DisplayObject> dialog);
};

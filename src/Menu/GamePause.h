#pragma once

#include <memory>

#include "Menu/Controlls/mySpin.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/Button.h"

// The pause dialog of a running game, opened from the top bar's options button while the game
// stands still: the two volumes, and Back resigns the mission. Every way of closing it lets the
// world tick again. Its Save button stays disabled until games can be saved.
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

 private:
  void addSaveButton();
};

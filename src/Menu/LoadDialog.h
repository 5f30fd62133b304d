#pragma once

#include <memory>
#include <string>

#include "Menu/SaveList.h"
#include "Menu/SimpleRedWindow.h"
#include "platform/ImageLoader.h"

// The saved games of the game folder: a press on one shows its picture, Load restores it.
class LoadDialog : public SimpleRedWindow {
 public:
  static constexpr double PreviewWidth = 1100;
  static constexpr double PreviewHeight = 700;

  void OnCreate() override;
  // Restores the chosen save, if any; a save that cannot be started is told to the player.
  void OnOK(platform::Event* event = nullptr) override;

  // Remembers the save and shows its picture when it has one.
  void choose(const std::string& name);
  const std::string& chosen() const { return chosen_; }

  const char* typeName() const override { return "LoadDialog"; }

  // Null until the frame has loaded.
  std::shared_ptr<SaveList> list;
  std::shared_ptr<platform::ImageLoader> preview;

 private:
  std::string chosen_;
};

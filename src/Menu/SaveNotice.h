#pragma once

#include <string>

#include "Menu/SimpleRedWindow.h"

// A dialog with one line for the player, such as a saved game that could not be loaded; OK and
// Back close it.
class SaveNotice : public SimpleRedWindow {
 public:
  explicit SaveNotice(std::string text) : text_(std::move(text)) {}

  // Puts a notice on the stage of the display root, when there is one.
  static void Show(const std::string& text);

  void OnCreate() override;
  const std::string& text() const { return text_; }
  const char* typeName() const override { return "SaveNotice"; }

 private:
  std::string text_;
};

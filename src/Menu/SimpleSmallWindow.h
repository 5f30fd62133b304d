#pragma once

#include <string>

#include "platform/Sprite.h"

// The debug message strip at the top of the screen, present while the statistics setting is on.
// It keeps the latest message; its slide in and out comes with the menus.
class SimpleSmallWindow : public platform::Sprite {
 public:
  // Shows the text and adds it to the chat log.
  void Message(const std::string& text);

  const std::string& text() const { return text_; }
  const char* typeName() const override { return "SimpleSmallWindow"; }

 private:
  std::string text_;
};

#pragma once

#include <memory>
#include <string>

#include "platform/Button.h"

// The red button of the menus and dialogs, with the standard look.
class MenuButton {
 public:
  // Labelled with the text of `textId` in the current language.
  static std::shared_ptr<platform::Button> Create(int textId);
  // Labelled with `text` as it stands.
  static std::shared_ptr<platform::Button> Create(const std::string& text);
};

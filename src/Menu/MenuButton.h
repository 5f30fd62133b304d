#pragma once

#include <memory>

#include "platform/Button.h"

// The red button of the menus and dialogs, with the standard look.
class MenuButton {
 public:
  // Labelled with the text of `textId` in the current language.
  static std::shared_ptr<platform::Button> Create(int textId);
};

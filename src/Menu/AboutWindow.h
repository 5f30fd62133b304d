#pragma once

#include "Menu/HelpWindow.h"

// The About window of the main menu: the local page about the game, in the chosen language or
// else in English. It shows only OK; Escape still steps back through its pages.
class AboutWindow : public HelpWindow {
 public:
  AboutWindow();

  void OnCreate() override;

  const char* typeName() const override { return "AboutWindow"; }
};

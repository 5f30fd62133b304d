#pragma once

#include "Menu/TitledDialog.h"
#include "Menu/myMessages.h"

// The About window; its page comes later.
class AboutWindow : public TitledDialog {
 public:
  AboutWindow() : TitledDialog(myMessages::MES_About) {}

  const char* typeName() const override { return "AboutWindow"; }
};

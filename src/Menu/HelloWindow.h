#pragma once

#include "Menu/TitledDialog.h"
#include "Menu/myMessages.h"

// The welcome window of the first start; its language flags and sign-in choice come later.
class HelloWindow : public TitledDialog {
 public:
  HelloWindow() : TitledDialog(myMessages::MES_WELCOME) {}

  const char* typeName() const override { return "HelloWindow"; }
};

#pragma once

#include "Menu/TitledDialog.h"
#include "Menu/myMessages.h"

// The list of saved games; choosing and restoring a save come later.
class LoadDialog : public TitledDialog {
 public:
  LoadDialog() : TitledDialog(myMessages::MES_Load) {}

  const char* typeName() const override { return "LoadDialog"; }
};

#pragma once

#include "Menu/TitledDialog.h"
#include "Menu/myMessages.h"

// The options dialog; its settings come later.
class OptionDlg : public TitledDialog {
 public:
  OptionDlg() : TitledDialog(myMessages::MES_Options) {}

  const char* typeName() const override { return "OptionDlg"; }
};

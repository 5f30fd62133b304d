#pragma once

#include "Menu/TitledDialog.h"
#include "Menu/myMessages.h"

// The online lobby; its rooms and server come later.
class Rooms : public TitledDialog {
 public:
  Rooms() : TitledDialog(myMessages::MES_Multiplayer) {}

  const char* typeName() const override { return "Rooms"; }
};

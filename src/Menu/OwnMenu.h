#pragma once

#include "platform/Sprite.h"

// The base of a main menu, one at a time. Dialogs hide it while they are open and show it again
// when they close.
class OwnMenu : public platform::Sprite {
 public:
  OwnMenu();
  ~OwnMenu() override;

  // The live menu, or null.
  static OwnMenu* GetInstance() { return instance; }
  // The live menu's buttons hidden and the menu deaf to touches; nothing without a menu.
  static void Hide();
  // The reverse of Hide.
  static void Show();

  virtual void HideButtons() {}
  virtual void ShowButtons() {}
  // Frees what the menu made; the owner then takes it off the display.
  virtual void Dispose() {}

  void dispose() override;
  const char* typeName() const override { return "OwnMenu"; }

 private:
  void forget();

  static inline OwnMenu* instance = nullptr;
};

#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Sprite.h"

namespace platform {
class Stage;
}

// The base of a main menu, one at a time. Dialogs hide it while they are open and show it again
// when they close; it also gives every dialog button the standard look.
class OwnMenu : public platform::Sprite {
 public:
  static constexpr double BlurStrength = 0.5;
  static constexpr double PressedScale = 0.9;

  OwnMenu();
  ~OwnMenu() override;

  // The live menu, or null.
  static OwnMenu* GetInstance() { return instance; }
  // The live menu's buttons hidden, the menu blurred and deaf to touches; the in-game panels
  // hidden in every case.
  static void Hide();
  // The reverse of Hide.
  static void Show();
  // White label of `size`, shrinking to 0.9 while pressed.
  static void SetFont(platform::Button& button, double size = 24);
  // The live menu's Translate, after a language change.
  static void TranslateMenu();
  // The live menu's ShowError.
  static void ErrorMessage(const std::string& text);
  // The live menu's SiginState (1 signed in).
  static void ISiginState(int state);

  virtual void HideButtons() {}
  virtual void ShowButtons() {}
  virtual void ShowError(const std::string& text) {}
  virtual void Translate() {}
  // Frees what the menu made; the owner then takes it off the display.
  virtual void Dispose() {}
  virtual void SiginState(int state) {}

  // The stage the menu is on, or null.
  platform::Stage* getMenuStage() const;

  void dispose() override;
  const char* typeName() const override { return "OwnMenu"; }

 private:
  void forget();

  static inline OwnMenu* instance = nullptr;
};

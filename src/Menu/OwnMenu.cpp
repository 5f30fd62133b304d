/*
 * Routes static calls to the menu constructed last, held in the shared `instance` pointer. The
 * constructor sets it, and dispose and the destructor clear it, so Hide, Show and the forwarding
 * calls can be made at any time and skip the menu when none is live.
 */
#include "Menu/OwnMenu.h"

#include <memory>

#include "Engine/Panel/InformPanel.h"
#include "Menu/Controlls/myControlsOption.h"
#include "platform/BlurFilter.h"

OwnMenu::OwnMenu() {
  instance = this;
}

OwnMenu::~OwnMenu() {
  forget();
}

void OwnMenu::forget() {
  // A newer menu may already have taken the slot, and an older one going away must not clear it.
  if (instance == this) instance = nullptr;
}

void OwnMenu::Hide() {
  if (instance) {
    instance->HideButtons();
    instance->setFilter(std::make_shared<platform::BlurFilter>(BlurStrength, BlurStrength));
    instance->setTouchable(false);
  }
  InformPanel::Hide();
}

void OwnMenu::Show() {
  if (instance) {
    instance->ShowButtons();
    instance->setFilter(nullptr);
    instance->setTouchable(true);
  }
  InformPanel::Show();
}

void OwnMenu::SetFont(platform::Button& button, double size) {
  button.setScaleWhenDown(PressedScale);
  button.setFontColor(myControlsOption::cDefColor);
  button.setFontSize(size);
}

void OwnMenu::TranslateMenu() {
  if (instance) instance->Translate();
}

void OwnMenu::ErrorMessage(const std::string& text) {
  if (instance) instance->ShowError(text);
}

void OwnMenu::ISiginState(int state) {
  if (instance) instance->SiginState(state);
}

platform::Stage* OwnMenu::getMenuStage() const {
  return stage();
}

void OwnMenu::dispose() {
  forget();
  Sprite::dispose();
}

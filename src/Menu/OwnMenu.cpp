#include "Menu/OwnMenu.h"

OwnMenu::OwnMenu() {
  instance = this;
}

OwnMenu::~OwnMenu() {
  forget();
}

void OwnMenu::forget() {
  if (instance == this) instance = nullptr;
}

void OwnMenu::Hide() {
  if (!instance) return;
  instance->HideButtons();
  instance->setTouchable(false);
}

void OwnMenu::Show() {
  if (!instance) return;
  instance->ShowButtons();
  instance->setTouchable(true);
}

void OwnMenu::dispose() {
  forget();
  Sprite::dispose();
}

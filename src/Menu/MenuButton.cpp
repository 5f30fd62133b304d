/*
 * Makes buttons from the two dialog textures and gives them the menu's font.
 */
#include "Menu/MenuButton.h"

#include "Menu/OwnMenu.h"
#include "Menu/myMessages.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"

// The text is looked up once, here; after a language change the caller must set the label again.
std::shared_ptr<platform::Button> MenuButton::Create(int textId) {
  return Create(myMessages::GetString(textId));
}

std::shared_ptr<platform::Button> MenuButton::Create(const std::string& text) {
  auto button = std::make_shared<platform::Button>(
      myAtlases::getTexture(myTranslator::dialogsspr_butt0), text,
      myAtlases::getTexture(myTranslator::dialogsspr_butt1));
  OwnMenu::SetFont(*button);
  return button;
}

#include "Menu/SimpleSmallWindow.h"

#include "Engine/Game.h"

void SimpleSmallWindow::Message(const std::string& text) {
  Game::Chat(text);
  text_ = text;
}

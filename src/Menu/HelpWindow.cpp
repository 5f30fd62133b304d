#include "Menu/HelpWindow.h"

#include <utility>

#include "Engine/Game.h"

HelpWindow::HelpWindow(std::string url) : url_(std::move(url)) {}

void HelpWindow::Dispose() {
  SimpleRedWindow::Dispose();
  if (Game* game = Game::getInstance()) game->GameResume();
}

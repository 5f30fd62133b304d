#include "Engine/GameEvents.h"

#include "Engine/Game.h"

void GameEvents::OutOfStep() {
  if (Game* game = Game::getInstance()) game->ShowMessage("synchronization error");
}

void GameEvents::ReplayClosed() {
  if (Game* game = Game::getInstance()) game->Message("Game Closed");
}

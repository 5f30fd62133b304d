/*
 * Passes what a world reports on to the parts of the interface that show it. Each handler asks for
 * its receiver anew and keeps no pointer between events. Calls to the game, the lower panel and
 * the account are guarded, so an event without a receiver is dropped without a trace. The inform
 * panel and the radar are reached through static functions and need no such lookup.
 */
#include "Engine/GameEvents.h"

#include "Engine/Game.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "framework/GooglePlay/Social.h"

GameEvents& GameEvents::shared() {
  // Made at the first call and kept until the program ends, so callers may hold the reference.
  static GameEvents events;
  return events;
}

void GameEvents::MapLoaded() {
  Game* game = Game::getInstance();
  if (!game) return;
  // Start runs before OnStart, and without a display root neither runs.
  game->Start();
  game->OnStart();
}

void GameEvents::FrameStarted() {
  // Runs whether or not a display root exists.
  InformPanel::Update();
}

void GameEvents::Exit(int32_t code) {
  if (Game* game = Game::getInstance()) game->Exit(code);
}

// The minimap's marks go with the world they were made in; the top bar goes with its ledger.
void GameEvents::Disposed() {
  RadarWindow::ClearWarnings();
}

void GameEvents::BuildingDeploy(int32_t code, int32_t side, myUnit* building) {
  if (Game* game = Game::getInstance()) game->BuildingDeploy(code, side, building);
}

void GameEvents::CreateUnit(int32_t code, int32_t side) {
  if (Game* game = Game::getInstance()) game->CreateUnit(code, side);
}

void GameEvents::FirstBlood() {
  if (Game* game = Game::getInstance()) game->FirstBlood();
}

void GameEvents::TutorialEnded() {
  if (Game* game = Game::getInstance()) game->setTraning(false);
}

void GameEvents::DisableScroll() {
  if (Game* game = Game::getInstance()) game->DisableScroll();
}

void GameEvents::EnableScroll() {
  if (Game* game = Game::getInstance()) game->EnableScroll();
}

void GameEvents::UnitSelected(myUnit* unit) {
  InformPanel::Select(unit);
}

void GameEvents::UnitsSelected(const std::vector<myUnit*>& units) {
  InformPanel::SelectUnits(units);
}

void GameEvents::SelectionDropped() {
  // With no panel there is no shown selection to forget, so nothing is created for it.
  if (DownPanel* panel = DownPanel::getInstance()) panel->Forget();
}

void GameEvents::WarningHit(myUnit* unit) {
  RadarWindow::WarningRafar(unit, 1);
}

// The account is never made for this: a player who never signed in has none.
void GameEvents::UnlockAchievement(const std::string& achievement) {
  if (Social* account = Social::existingInstance()) account->unlockAchievement(achievement);
}

void GameEvents::SubmitScore(const std::string& leaderboard, double points) {
  if (Social* account = Social::existingInstance()) account->submitScore(leaderboard, points);
}

void GameEvents::ShowLeaderBoard(const std::string& leaderboard) {
  if (Social* account = Social::existingInstance()) account->ShowLeaderBoard(leaderboard);
}

void GameEvents::OutOfStep() {
  // Only a message is shown here; this handler does not end the game.
  if (Game* game = Game::getInstance()) game->ShowMessage("synchronization error");
}

void GameEvents::ReplayClosed() {
  if (Game* game = Game::getInstance()) game->Message("Game Closed");
}

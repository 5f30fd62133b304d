#include "Engine/GameEvents.h"

#include "Engine/Game.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "framework/GooglePlay/Social.h"

void GameEvents::MapLoaded() {
  if (!game_) return;
  game_->Start();
  game_->OnStart();
}

void GameEvents::FrameStarted() {
  InformPanel::Update();
}

void GameEvents::Exit(int32_t code) {
  if (game_) game_->Exit(code);
}

void GameEvents::BuildingDeploy(int32_t code, int32_t side, myUnit* building) {
  if (game_) game_->BuildingDeploy(code, side, building);
}

void GameEvents::CreateUnit(int32_t code, int32_t side) {
  if (game_) game_->CreateUnit(code, side);
}

void GameEvents::FirstBlood() {
  if (game_) game_->FirstBlood();
}

void GameEvents::TutorialEnded() {
  if (game_) game_->setTraning(false);
}

void GameEvents::DisableScroll() {
  if (game_) game_->DisableScroll();
}

void GameEvents::EnableScroll() {
  if (game_) game_->EnableScroll();
}

void GameEvents::UnitSelected(myUnit* unit) {
  InformPanel::Select(unit);
}

void GameEvents::UnitsSelected(const std::vector<myUnit*>& units) {
  InformPanel::SelectUnits(units);
}

void GameEvents::SelectionDropped() {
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
  if (game_) game_->ShowMessage("synchronization error");
}

void GameEvents::ReplayClosed() {
  if (game_) game_->Message("Game Closed");
}

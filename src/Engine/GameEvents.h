#pragma once

#include "Engine/WorldEvents.h"

class Game;

// The interface's side of what a world tells: the display root's tutorial hooks, scrolling and
// exit, the top bar and its panels, the minimap's marks and the player's account. Without a
// display root (a test's panels over a bare world) only the panels and the account hear.
class GameEvents : public WorldEvents {
 public:
  explicit GameEvents(Game* game = nullptr) : game_(game) {}

  void MapLoaded() override;
  void FrameStarted() override;
  void Exit(int32_t code) override;

  void BuildingDeploy(int32_t code, int32_t side, myUnit* building) override;
  void CreateUnit(int32_t code, int32_t side) override;
  void FirstBlood() override;
  void TutorialEnded() override;

  void DisableScroll() override;
  void EnableScroll() override;
  void UnitSelected(myUnit* unit) override;
  void UnitsSelected(const std::vector<myUnit*>& units) override;
  void SelectionDropped() override;
  void WarningHit(myUnit* unit) override;

  void UnlockAchievement(const std::string& achievement) override;
  void SubmitScore(const std::string& leaderboard, double points) override;
  void ShowLeaderBoard(const std::string& leaderboard) override;

  void OutOfStep() override;
  void ReplayClosed() override;

 private:
  Game* game_;
};

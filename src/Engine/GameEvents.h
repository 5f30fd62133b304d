#pragma once

#include "Engine/WorldEvents.h"

// The interface's side of what a world tells: the display root's tutorial hooks, scrolling and
// exit, the top bar and its panels, the minimap's marks and the player's account. Without a
// display root (a test's panels over a bare world) only the panels and the account hear.
class GameEvents : public WorldEvents {
 public:
  // It holds nothing and asks for the display root at each event, so a world that outlives the
  // root tells nothing that is gone.
  static GameEvents& shared();

  void MapLoaded() override;
  void FrameStarted() override;
  void Exit(int32_t code) override;
  void Disposed() override;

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
};

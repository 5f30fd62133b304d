#pragma once

#include <cstdint>
#include <string>
#include <vector>

class myUnit;

// What the world tells the game around it. The interface layer sets its own on the world; a
// world without one (tests, the tools) tells nobody, so every operation does nothing here.
// Each fires exactly where the world used to call the interface itself.
class WorldEvents {
 public:
  virtual ~WorldEvents() = default;

  // --- The game's course ---

  // The map and its objects are in place: the game runs from here.
  virtual void MapLoaded() {}
  // A frame of the world begins, before its tick: what shows the world may take its step.
  virtual void FrameStarted() {}
  // Back to the main menu; the code makes no difference.
  virtual void Exit(int32_t code) {}
  // The world was taken down: what showed it goes.
  virtual void Disposed() {}

  // --- Tutorial hooks, for any side ---

  // A building finished its construction.
  virtual void BuildingDeploy(int32_t code, int32_t side, myUnit* building) {}
  // A unit left production.
  virtual void CreateUnit(int32_t code, int32_t side) {}
  // The first enemy object of the game died.
  virtual void FirstBlood() {}
  // The mission ended, so does a tutorial that ran.
  virtual void TutorialEnded() {}

  // --- The view and the panels ---

  // A press on an object or the map holds the view; its end lets the view scroll again.
  virtual void DisableScroll() {}
  virtual void EnableScroll() {}
  // One object was selected; several; the player dropped the selection with Escape.
  virtual void UnitSelected(myUnit* unit) {}
  virtual void UnitsSelected(const std::vector<myUnit*>& units) {}
  virtual void SelectionDropped() {}
  // An object the minimap watches was hit.
  virtual void WarningHit(myUnit* unit) {}

  // --- The player's account ---

  virtual void UnlockAchievement(const std::string& achievement) {}
  virtual void SubmitScore(const std::string& leaderboard, double points) {}
  virtual void ShowLeaderBoard(const std::string& leaderboard) {}
  // --- Server commands and replays ---
  // An own unit keeps meeting unit indexes this client does not know: the game is out of step.
  virtual void OutOfStep() {}
  // A replay reached the resignation that ended the recorded game.
  virtual void ReplayClosed() {}
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Menu/SimpleRedWindow.h"
#include "platform/ImageLoader.h"
#include "platform/TextField.h"

// The end of a won mission for a signed-in player: the points go to the map's leaderboard, the
// earned grade may rise, the page shows the victory picture and the leaderboard, and OK leaves
// for the main menu, or for the tournament's waiting room while a tournament waits.
class WinDialog : public SimpleRedWindow {
 public:
  static constexpr int32_t CustomRestorePoints = 3000;
  static constexpr int32_t HighestRaisedLevel = 6;
  static constexpr const char* Picture = "winner.png";
  static constexpr std::size_t ShownScores = 5;

  WinDialog(bool restore, int32_t points, std::string mapNameGID);
  ~WinDialog() override;

  static WinDialog* GetInstance() { return instance; }
  // A rewarded video's result: the command panel pays its bonus, then it is logged.
  static void RewardComplete(int32_t state);

  void OnCreate() override;
  // The back key leaves the dialog open.
  void OnBack(platform::Event* event = nullptr) override {}
  void Dispose() override;

  bool restored() const { return restore_; }
  // The leaderboard lines the page shows, best first.
  const std::vector<std::string>& boardLines() const { return boardLines_; }

  const char* typeName() const override { return "WinDialog"; }

 private:
  void addPicture();
  void addBoard();
  // A tournament waits for the player, whose room is not open: it opens again over the menu.
  bool tournamentWaits() const;

  static inline WinDialog* instance = nullptr;

  bool restore_;
  int32_t points_;
  std::string MapNameGID;
  std::shared_ptr<platform::ImageLoader> picture_;
  std::vector<std::string> boardLines_;
};

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/GameEvents.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Sprite.h"

class DynamicMenu;
class SimpleSmallWindow;
class WARWorld;
class myAtlases;
class myUnit;

namespace img::bigImages::progress::code {
class ProgressAnimation;
}

// The display root. It prepares the run, loads the atlases behind the progress panel, opens the
// main menu and from then on switches between the menu and one running game world, which it
// ticks once per frame while `Active` is set. It also carries the diagnostics, the chat log and
// the tutorial hooks of the first Human mission.
class Game : public platform::Sprite {
 public:
  using ProgressPanel = img::bigImages::progress::code::ProgressAnimation;

  // What the root records of the screen at start.
  struct Screen {
    double dpi = 96;
    int width = 1280;
    int height = 720;
  };

  static constexpr std::size_t ChatLines = 20;
  static constexpr const char* TutorialMap = "hummission1";

  // Deletes the debug log, records the screen, starts the offline pages and applies the volumes.
  // Once on a stage it shows the progress panel and loads the atlases on `juggler`.
  explicit Game(Screen screen, platform::Juggler& juggler = platform::Juggler::main());
  Game();
  ~Game() override;

  static Game* getInstance() { return instance_; }

  void Start() { Active = true; }
  void Stop() { Active = false; }
  // Stops the game and puts `window`, if any, on top of the stage.
  void GamePause(std::shared_ptr<platform::DisplayObject> window = nullptr);
  void GameResume(int32_t ignored = -2) { Start(); }

  // Leaves the menu and runs the mission already stored in the world's `optionsMap`; only the
  // map name is used, none shows a world that exists. Always false.
  bool StartGame(const std::optional<std::string>& mapName, const std::string& leaderboardId = {},
                 const std::string& missionName = {}, bool restore = false);
  // Starts the game saved under `name` in a new world, which applies the save once its map has
  // loaded. False (logged) when there is no such save or it is no save. A save or map that fails
  // later ends in the menu, and `restoreFailed` is told why.
  bool RestoreGame(const std::string& name,
                   std::function<void(const std::string&)> restoreFailed = nullptr);
  void CreateWorld();
  void DestroyWorld();
  // Ends the running game, if any, and reopens the main menu.
  void Exit(int32_t ignored = 0);
  // The per-frame step: one tick of the world while `Active`.
  void UpdateGame();

  // Into the debug log while the statistics setting is on.
  void ShowMessage(const std::string& text, bool ignored = false);
  // On the debug message strip when there is one, else as ShowMessage.
  void Message(const std::string& text);

  void ShowProgress();
  void HideProgress();
  void ProgressMessage(const std::string& text);
  void ProgressMessageAdd(const std::string& text);

  // Keeps the last `ChatLines` lines, oldest first; a line equal to the one before is dropped.
  static void Chat(const std::string& text);
  static const std::deque<std::string>& ChatLog() { return chatLog_; }
  // The chat of the run emptied, as at the program's start.
  static void ResetStatics() {
    chatLog_.clear();
    lastChat_.clear();
  }

  // The container whose scrolling Shift switches off and on.
  void SetScroolContainer(std::shared_ptr<platform::ScrollContainer> container);
  void DisableScroll();
  void EnableScroll();

  // Tutorial hooks; they act only during the tutorial and for the local side.
  // The world's map has loaded.
  void OnStart();
  // The local side's gold after a change.
  void IncreaseGold(double gold);
  // A building finished its construction.
  void BuildingDeploy(int32_t code, int32_t side, myUnit* building);
  // A unit left production.
  void CreateUnit(int32_t code, int32_t side);
  // Hooks the mission rules call; nothing to do here.
  void FirstBlood() {}
  bool OnMissionComplete(bool restore, int32_t points, const std::string& leaderboardId) {
    return false;
  }

  bool traning() const { return traning_; }
  // Either value also resets the tutorial counters.
  void setTraning(bool on);

  WARWorld* world() const { return world_.get(); }
  // What every world the interface makes tells this root and the panels.
  WorldEvents& events() { return GameEvents::shared(); }
  DynamicMenu* menu() const { return menu_.get(); }
  ProgressPanel* progressPanel() const { return progress_.get(); }
  SimpleSmallWindow* messageWindow() const { return messageWindow_.get(); }

  const char* typeName() const override { return "Game"; }

  // The world ticks each frame while set.
  bool Active = false;

 private:
  static constexpr int32_t kLocalSide = 1;
  static constexpr int32_t kWorkersForGoldPage = 2;
  static constexpr int32_t kWarriorsForPage = 5;
  static constexpr double kGoldStep = 20;

  void recordScreen(const Screen& screen);
  void initCore();
  void onAddedToStage();
  void onAtlasComplete();
  void detachWorld();
  void OpenMenu();
  void CloseMenu();
  ProgressPanel& progress();
  void OpenTrainingPage(int page);

  static inline Game* instance_ = nullptr;
  static inline std::deque<std::string> chatLog_;
  static inline std::string lastChat_;

  platform::Juggler& juggler_;
  std::unique_ptr<myAtlases> atlases_;
  std::shared_ptr<ProgressPanel> progress_;
  std::shared_ptr<DynamicMenu> menu_;
  std::shared_ptr<SimpleSmallWindow> messageWindow_;
  std::shared_ptr<platform::ScrollContainer> worldContainer_;
  std::shared_ptr<WARWorld> world_;
  std::weak_ptr<platform::ScrollContainer> scrollContainer_;
  std::optional<std::string> lastMap_;
  // The save of a starting restore, until the world it is meant for is made.
  std::optional<std::string> restoreText_;
  std::function<void(const std::string&)> restoreFailed_;

  bool traning_ = false;
  int32_t workers_ = 0;
  int32_t warriors_ = 0;
  bool goldPageShown_ = false;
  double goldThreshold_ = 0;
};

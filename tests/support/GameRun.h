#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/MissionRecord.h"
#include "platform/DisplayObject.h"
#include "platform/Geometry.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "support/GameApp.h"

class Game;
class Main;
class WARWorld;
class myUnit;

// The whole game as ./play runs it, on a headless runtime of 1280 x 720: the entry reads the
// settings and puts the display root on the stage, which loads the generated atlases and opens the
// main menu over its demo. Frames are the runtime's own, with the time of one frame at 30 per
// second; mouse and keys go in as the window system's events, which the next frame hands to the
// stage's touch processing and key handlers. Every diagnostic line is kept with its level.
class GameRun {
 public:
  struct Line {
    platform::Log::Level level;
    std::string text;
  };

  // The catalogue and the menu's counters start afresh, and so do the settings: no settings file,
  // or one with the text `settings`, which the entry then reads. The welcome window and the first
  // opening's work are left out.
  explicit GameRun(const std::optional<std::string>& settings = std::nullopt);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  Game& game() const;
  WARWorld* world() const;
  platform::Runtime& runtime() { return runtime_; }
  const GameApp& app() const { return app_; }

  void frame(int count = 1);
  // Frames until `done` holds, at most `limit` of them; whether it held.
  bool runUntil(const std::function<bool()>& done, int limit);
  // Frames until the atlases are in and the main menu is open; false when it never opens.
  bool reachMenu();
  // As the mission window starts a mission: the record becomes the world's, the display root
  // starts it, and frames run until its map has loaded; false when it never loads.
  bool startMission(std::shared_ptr<MissionRecord> record);
  // Frames until a running game's map has loaded; false when it never loads.
  bool waitForMap();

  // A left-button click at a stage point: pressed, then released, in the next frame.
  void tap(const platform::Point& at);
  // Pressed at `from`, moved in steps, released at `to`, one frame per step; with `shift` the
  // Shift key is held down over the whole drag.
  void drag(const platform::Point& from, const platform::Point& to, bool shift = false);
  // A key of the window system (an SDL key code) pressed in one frame and released in the next.
  void pressKey(int key);
  // The stage point of an object's centre.
  platform::Point onScreen(const myUnit& unit) const;
  // The stage centre of a display object's bounds.
  static platform::Point centreOf(const platform::DisplayObject& object);

  // Draws one more frame and, when BREVORN_SHOTS names a folder, writes it there as
  // `name`.png; the path written, or empty.
  std::string shot(const std::string& name);

  // The settings file as the game wrote it; empty when there is none.
  static std::string storedSettings();

  const std::vector<Line>& log() const { return lines_; }
  // The lines of a level logged since line `from`.
  std::vector<std::string> linesOf(platform::Log::Level level, std::size_t from = 0) const;

  static constexpr double FrameSeconds = 1.0 / 30;

 private:
  void pushMouse(unsigned type, double x, double y);
  void pushKey(bool down, int key, unsigned modifiers);

  GameApp app_;
  platform::Runtime runtime_{{platform::Runtime::WindowMode::Headless, 1280, 720}};
  std::unique_ptr<Main> entry_;
  std::vector<Line> lines_;
};

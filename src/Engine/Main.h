#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class Game;

namespace platform {
class Event;
class Runtime;
}  // namespace platform

// The application entry: reads the settings, runs at 30 frames per second, puts the display
// root on the runtime's stage, keeps the settings' stage size with the window, and once the main
// menu has opened turns activation, deactivation and keys into calls on the root, the dialogs
// and the world.
class Main {
 public:
  static constexpr const char* WindowMarker = "window.txt";

  // A window when the command line asks for one or, without a choice there, when the marker file
  // is in the storage folder; its content is never read.
  static bool WindowedAtStart(std::optional<bool> commandLine = std::nullopt);

  // `windowed` is the mode the runtime was made with.
  Main(platform::Runtime& runtime, bool windowed);
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  static Main* getInstance() { return instance_; }

  // Installs the activation, deactivation and key handlers; the root calls it once the main menu
  // has first opened.
  void InitActivateDeactivateEvents();
  void CheckKeypress(int32_t keyCode, bool ctrlKey);
  void CheckKeypressUP(int32_t keyCode, bool ctrlKey);

  const std::shared_ptr<Game>& game() const { return game_; }

  const bool windowed;
  const int screenWidth;
  const int screenHeight;

 private:
  void onResize();
  void onActivate();
  void onDeactivate();
  void onKey(platform::Event& event, bool down);

  static inline Main* instance_ = nullptr;

  platform::Runtime& runtime_;
  std::shared_ptr<Game> game_;
  bool handlersInstalled_ = false;
};

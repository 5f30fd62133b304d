/*
 * Drives a whole game from a test by queueing input events and stepping the runtime frame by
 * frame. The constructor clears files and statics, writes the wanted settings and builds the
 * entry; the destructor closes the game while its log sink still works, then clears everything
 * again. Waiting means stepping until a condition holds, so the runtime's time moves on only
 * through `frame`. Taps, drags and key presses push SDL events and then step, so that each stage
 * of a gesture gets its own frame.
 */
#include "support/GameRun.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/Game.h"
#include "Engine/Ground.h"
#include "Engine/Main.h"
#include "Engine/Statics.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/DynamicMenu.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/MissionXML.h"
#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"
#include "support/SettingsFiles.h"

namespace {

// At 30 frames a second, 200 give the menu about 6.7 seconds of game time, and the 30 below give a
// map one second.
constexpr int kMenuFrames = 200;
constexpr int kMapFrames = 30;
constexpr int kDragSteps = 6;

// The queued calls run before the purge, so that whatever they add to the main juggler is dropped
// as well.
void freshStatics() {
  Statics::ResetAll();
  platform::DeferredQueue::run();
  platform::Juggler::main().purge();
}

std::filesystem::path settingsFile() {
  return SettingsFiles::inGameFolder();
}

// The display root reads the settings at every game start; a file left by another test would
// change them. The game also unpacks the built offline pages into the cache, where a later test's
// tiny application folder would find them as its own, and a downloaded map would spare a later
// test its download.
void forgetGameFiles() {
  SettingsFiles::forget();
  // With an error code a failed removal does not throw, which matters because the destructor comes
  // through here too.
  std::error_code ignored;
  std::filesystem::remove_all(FileManager::GetKalmora2Dir() / "offline", ignored);
  std::filesystem::remove_all(FileManager::GetCustomMapsDir(), ignored);
}

}  // namespace

GameRun::GameRun(const std::optional<std::string>& settings) {
  forgetGameFiles();
  // Comes after the clearing, which would delete the file, and before the entry that reads it.
  if (settings) platform::FileStore::write(settingsFile(), *settings);
  freshStatics();
  DynamicMenu::helpFlag = 1;
  entry_ = std::make_unique<Main>(runtime_, true);
  // The root's own sink writes the debug log; this one also keeps every line for the test.
  platform::Log::setSink([this](platform::Log::Level level, const std::string& text) {
    lines_.push_back({level, text});
    // A line logged while there is no root is just kept.
    if (Game* root = Game::getInstance()) root->ShowMessage(text);
  });
}

GameRun::~GameRun() {
  while (SimpleRedWindow* window = SimpleRedWindow::GetSimpleRedWindowInstance()) window->Dispose();
  entry_.reset();
  // The sink captures `this`, so it must go before the object does, but after the entry, so that
  // lines logged while the game closes are still taken.
  platform::Log::setSink(nullptr);
  freshStatics();
  forgetGameFiles();
}

std::string GameRun::storedSettings() {
  return platform::FileStore::read(settingsFile()).value_or("");
}

Game& GameRun::game() const {
  return *entry_->game();
}

WARWorld* GameRun::world() const {
  return game().world();
}

void GameRun::frame(int count) {
  for (int i = 0; i < count; ++i) runtime_.step(FrameSeconds);
}

bool GameRun::runUntil(const std::function<bool()>& done, int limit) {
  // The condition is tested before each frame, so one that already holds costs no frame, and again
  // after the loop, so that the last frame counts. It can be called twice in a row and should have
  // no side effects.
  for (int i = 0; i < limit && !done(); ++i) frame();
  return done();
}

bool GameRun::reachMenu() {
  return runUntil([this] { return game().menu() != nullptr; }, kMenuFrames);
}

bool GameRun::startMission(std::shared_ptr<MissionRecord> record) {
  // Read first, because the record is moved away on the next line.
  const std::string name = record->getText("Name").value_or("");
  WARWorld::setOptionsMap(std::move(record));
  game().StartGame(name, "", name, false);
  return waitForMap();
}

bool GameRun::waitForMap() {
  // The world and its ground may not exist yet in the first frames, hence the checks before
  // `mapRead`.
  return runUntil([this] { return world() && world()->ground() && world()->ground()->mapRead(); },
                  kMapFrames);
}

void GameRun::pushMouse(unsigned type, double x, double y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    // Events carry whole pixels, so fractions are cut off: 640.9 becomes 640.
    event.motion.x = static_cast<int>(x);
    event.motion.y = static_cast<int>(y);
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(x);
    event.button.y = static_cast<int>(y);
  }
  SDL_PushEvent(&event);
}

void GameRun::pushKey(bool down, int key, unsigned modifiers) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.mod = static_cast<Uint16>(modifiers);
  SDL_PushEvent(&event);
}

void GameRun::pressKey(int key) {
  pushKey(true, key, KMOD_NONE);
  frame();
  pushKey(false, key, KMOD_NONE);
  frame();
}

void GameRun::tap(const platform::Point& at) {
  // The motion puts the pointer on the spot before the button goes down.
  pushMouse(SDL_MOUSEMOTION, at.x, at.y);
  pushMouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
  frame();
  pushMouse(SDL_MOUSEBUTTONUP, at.x, at.y);
  frame();
}

void GameRun::drag(const platform::Point& from, const platform::Point& to, bool shift) {
  if (shift) pushKey(true, SDLK_LSHIFT, KMOD_LSHIFT);
  pushMouse(SDL_MOUSEMOTION, from.x, from.y);
  pushMouse(SDL_MOUSEBUTTONDOWN, from.x, from.y);
  frame();
  for (int i = 1; i <= kDragSteps; ++i) {
    // From x = 100 to x = 160 the six steps give 110, 120 and so on up to 160, so the pointer is
    // exactly at `to` before the release.
    pushMouse(SDL_MOUSEMOTION, from.x + (to.x - from.x) * i / kDragSteps,
              from.y + (to.y - from.y) * i / kDragSteps);
    frame();
  }
  pushMouse(SDL_MOUSEBUTTONUP, to.x, to.y);
  frame();
  // Shift goes up a frame after the button, so the release is still handled with Shift held.
  if (shift) pushKey(false, SDLK_LSHIFT, KMOD_NONE);
  frame();
}

platform::Point GameRun::onScreen(const myUnit& unit) const {
  return world()->MapToStage(unit.GetCenterPoint());
}

platform::Point GameRun::centreOf(const platform::DisplayObject& object) {
  const platform::Rectangle bounds = object.getBounds(object.stage());
  return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

std::string GameRun::shot(const std::string& name) {
  // Frames are kept just for this one step. The step advances the game even when no picture is
  // written.
  runtime_.setKeepFrames(true);
  frame();
  runtime_.setKeepFrames(false);
  const char* folder = std::getenv("BREVORN_SHOTS");
  const std::shared_ptr<platform::Bitmap>& picture = runtime_.lastFrame();
  if (!folder || !*folder || !picture) return {};
  std::filesystem::create_directories(folder);
  const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
  return picture->savePng(path) ? path : std::string();
}

std::vector<std::string> GameRun::linesOf(platform::Log::Level level, std::size_t from) const {
  std::vector<std::string> found;
  // Passing the size of `log()` taken before an action gives the lines since then; a start past
  // the end gives none.
  for (std::size_t i = from; i < lines_.size(); ++i)
    if (lines_[i].level == level) found.push_back(lines_[i].text);
  return found;
}

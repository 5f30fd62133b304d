/*
 * Reads the options, puts the game on the stage and starts the runtime, then passes on what the
 * stage reports. Resizes are followed from construction, while activation and key events arrive
 * only after InitActivateDeactivateEvents has been called. Activation and deactivation switch the
 * runtime, the game and the music together. Key presses go to an open dialog and to the current
 * world.
 */
#include "Engine/Main.h"

#include <exception>
#include <filesystem>
#include <string>

#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/WARWorld.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "framework/Sound/SoundManager.h"
#include "platform/Folders.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

using platform::KeyCodes;

bool Main::WindowedAtStart(std::optional<bool> commandLine) {
  if (commandLine) return *commandLine;
  std::error_code ignored;
  // With an error code the check does not throw; a path that cannot be examined counts as having
  // no marker.
  return std::filesystem::exists(platform::Folders::storage() / WindowMarker, ignored);
}

Main::Main(platform::Runtime& runtime, bool windowed)
    : windowed(windowed),
      screenWidth(runtime.stage().stageWidth()),
      screenHeight(runtime.stage().stageHeight()),
      runtime_(runtime) {
  instance_ = this;
  myOptions::ReadOptions();
  runtime_.setFrameRate(Global::FPS);
  platform::Stage& stage = runtime_.stage();
  stage.setColor(0x000000);
  // Ahead of every other resize listener: whatever lays itself out reads the new size.
  stage.addEventListener(
      platform::Event::RESIZE, [this](platform::Event&) { onResize(); }, this);
  game_ = std::make_shared<Game>(
      Game::Screen{runtime_.screenDpi(), runtime_.screenWidth(), runtime_.screenHeight()});
  stage.addChild(game_);
  runtime_.start();
}

Main::~Main() {
  // The listeners capture this object, so they go before anything they use is destroyed.
  runtime_.stage().removeEventListenersOf(this);
  game_->removeFromParent(true);
  game_.reset();
  // A newer Main may have taken the place by now; its pointer is left alone.
  if (instance_ == this) instance_ = nullptr;
}

void Main::onResize() {
  myOptions::stageWidth = runtime_.stage().stageWidth();
  myOptions::stageHeight = runtime_.stage().stageHeight();
}

void Main::InitActivateDeactivateEvents() {
  // A second set of listeners would handle each key twice.
  if (handlersInstalled_) return;
  handlersInstalled_ = true;
  platform::Stage& stage = runtime_.stage();
  stage.addEventListener(
      platform::Event::ACTIVATE, [this](platform::Event&) { onActivate(); }, this);
  stage.addEventListener(
      platform::Event::DEACTIVATE, [this](platform::Event&) { onDeactivate(); }, this);
  stage.addEventListener(
      platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) { onKey(e, true); }, this);
  stage.addEventListener(
      platform::KeyboardEvent::KEY_UP, [this](platform::Event& e) { onKey(e, false); }, this);
}

void Main::onActivate() {
  // The constructor has already started the runtime, so the first activation may find it running.
  if (!runtime_.isStarted()) runtime_.start();
  game_->Start();
  SoundManager::getInstance().ResumeMusic();
}

void Main::onDeactivate() {
  if (runtime_.isStarted()) runtime_.stop();
  game_->Stop();
  SoundManager::getInstance().StopMusic();
}

void Main::onKey(platform::Event& event, bool down) {
  auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
  if (!key) return;
  if (down)
    CheckKeypress(key->keyCode(), key->ctrlKey());
  else
    CheckKeypressUP(key->keyCode(), key->ctrlKey());
}

void Main::CheckKeypress(int32_t keyCode, bool ctrlKey) {
  try {
    if (keyCode == KeyCodes::SHIFT && game_) game_->DisableScroll();
    // The world below gets the key as well, even when a dialog has taken ENTER or ESCAPE.
    if (SimpleRedWindow* dialog = SimpleRedWindow::GetSimpleRedWindowInstance()) {
      if (keyCode == KeyCodes::ENTER)
        dialog->OnOK();
      else if (keyCode == KeyCodes::ESCAPE)
        dialog->OnBack();
    }
    if (WARWorld* world = WARWorld::getInstance()) world->CheckKeypress(keyCode, ctrlKey);
  } catch (const std::exception& error) {
    platform::Log::error(std::string("error in a key handler: ") + error.what());
  }
}

void Main::CheckKeypressUP(int32_t keyCode, bool) {
  // Only the release of SHIFT matters: it turns back on the scrolling that the key press disabled
  // and calls the world's MultiRectEnd.
  if (keyCode != KeyCodes::SHIFT) return;
  if (game_) game_->EnableScroll();
  if (WARWorld* world = WARWorld::getInstance()) world->MultiRectEnd();
}

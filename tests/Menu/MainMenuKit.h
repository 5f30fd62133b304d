#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Game.h"
#include "Engine/TinyAssets.h"
#include "Engine/WARWorld.h"
#include "Menu/DynamicMenu.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "platform/DeferredQueue.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"

// A display root with its main menu on a bare stage. The application folder is a tiny one: the
// button pictures, the dialog frame and the tile pictures of the first Human missions, but no
// maps, so every world starts on an empty map. Nothing of the first opening of a run happens
// unless a test clears `DynamicMenu::helpFlag`. Mixed into a fixture after FreshStatics, which
// resets the statics around it.
class MainMenuKit {
 public:
  static constexpr int kTilePictures = 3;

  MainMenuKit() {
    forgetSettingsFiles();
    DynamicMenu::helpFlag = 1;
    platform::DeferredQueue::run();
    platform::Juggler::main().purge();
    copyFromBuild("assets/SimpleRedQuart.png");
    for (int i = 1; i <= kTilePictures; ++i)
      copyFromBuild("maps/minimap_hummission" + std::to_string(i) + ".png");
  }
  ~MainMenuKit() {
    while (SimpleRedWindow* window = SimpleRedWindow::GetSimpleRedWindowInstance())
      window->Dispose();
    stage->removeChildren(0, -1, true);
    game.reset();
    platform::DeferredQueue::run();
    platform::Juggler::main().purge();
    forgetSettingsFiles();
  }
  MainMenuKit(const MainMenuKit&) = delete;
  MainMenuKit& operator=(const MainMenuKit&) = delete;

  // The root is built and the clock stepped until the atlases are in and the menu is open.
  DynamicMenu* openMenu() {
    game = std::make_shared<Game>(Game::Screen{}, platform::Juggler::main());
    stage->addChild(game);
    for (int step = 0; step < 10 && !game->menu(); ++step) frame();
    return game->menu();
  }
  // One frame: the animation clock, the enter-frame handlers, then the work of the frame's end
  // (pictures read, deferred releases).
  void frame(double seconds = 1.0 / 30) {
    platform::Juggler::main().advanceTime(seconds);
    stage->advanceTime(seconds);
    platform::DeferredQueue::run();
  }
  // Frames until the dialogs opened so far have their frame and their pop-in has ended.
  void settle() {
    for (int i = 0; i < 40; ++i) frame();
  }
  // The newest object on the stage as a `T`, or null.
  template <class T>
  T* top() const {
    return stage->numChildren() ? dynamic_cast<T*>(stage->getChildAt(-1)) : nullptr;
  }

  TinyAssets assets;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
  std::shared_ptr<Game> game;

 private:
  // The display root reads the settings at every game start; a file left by another test
  // would change them.
  static void forgetSettingsFiles() {
    std::error_code ignored;
    std::filesystem::remove(FileManager::GetKalmora2Dir() / "options.xml", ignored);
    std::filesystem::remove(Social::DocumentsOptionsPath(), ignored);
  }
  static void copyFromBuild(const std::string& relative) {
    const std::filesystem::path from = std::filesystem::path(BREVORN_DEFAULT_APP_DIR) / relative;
    const std::filesystem::path to =
        std::filesystem::path(std::getenv("BREVORN_APP_DIR")) / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  }
};

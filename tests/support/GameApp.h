#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScopedEnv.h"

// An application folder for runs of the whole game: everything the build generated (the atlases,
// the pictures, the shipped maps), and room for maps of a test's own beside the shipped ones. The
// maps are copied, since the map loader refuses a file that leads outside its folder; the rest is
// linked. It is the application folder while it lives; the run that owns it resets the art.
class GameApp {
 public:
  GameApp()
      : root_(std::filesystem::path(std::getenv("BREVORN_TEST_ROOT")) / "game-app"),
        appDir_("BREVORN_APP_DIR", root_.string()) {
    namespace fs = std::filesystem;
    const fs::path built(BREVORN_DEFAULT_APP_DIR);
    fs::remove_all(root_);
    fs::create_directories(root_ / "maps");
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
      if (entry.path().filename() != "maps")
        fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    // With the folders of tile pictures that the maps' tilesets name.
    fs::copy(built / "maps", root_ / "maps", fs::copy_options::recursive);
  }
  ~GameApp() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // A built-in map of that name with the TMX text.
  void addMap(const std::string& name, const std::string& tmx) const {
    std::ofstream(root_ / "maps" / (name + ".tmx"), std::ios::binary) << tmx;
  }

 private:
  std::filesystem::path root_;
  ScopedEnv appDir_;
};

#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "img/atlas/code/myAtlases.h"
#include "platform/Bitmap.h"
#include "support/ScopedEnv.h"

// An application folder of its own whose "assets" hold one tiny atlas of two pictures, so that
// the display root's loading ends after a couple of clock steps.
class TinyAssets {
 public:
  TinyAssets()
      : app_(std::filesystem::path(std::getenv("BREVORN_TEST_ROOT")) / "tiny-app"),
        appDir_("BREVORN_APP_DIR", app_.string()) {
    const auto assets = app_ / "assets";
    std::filesystem::remove_all(app_);
    std::filesystem::create_directories(assets);
    std::ofstream(assets / "tiny.xml") << "<TextureAtlas imagePath=\"tiny.png\">\n"
                                          "  <SubTexture name=\"426a000\" x=\"0\" y=\"0\" "
                                          "width=\"4\" height=\"4\"/>\n"
                                          "  <SubTexture name=\"427a001\" x=\"4\" y=\"0\" "
                                          "width=\"4\" height=\"4\"/>\n"
                                          "</TextureAtlas>\n";
    auto page = platform::Bitmap::create(8, 4);
    page->fill(0xFF2040A0);
    page->savePng((assets / "tiny.png").string());
    myAtlases::Reset();
  }
  ~TinyAssets() {
    myAtlases::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(app_, ignored);
  }
  TinyAssets(const TinyAssets&) = delete;
  TinyAssets& operator=(const TinyAssets&) = delete;

 private:
  std::filesystem::path app_;
  ScopedEnv appDir_;
};

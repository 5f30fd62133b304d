#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FakeAudio.h"
#include "platform/SystemBrowser.h"
#include "support/OfflineDownloader.h"

// Every test process gets its own folders, so no test ever touches a player's files.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "brevorn-test-XXXXXX").string();
  const char* root = mkdtemp(pattern.data());
  if (!root) return 2;
  for (const char* name : {"cache", "documents", "storage"})
    fs::create_directories(fs::path(root) / name);
  setenv("BREVORN_CACHE_DIR", (fs::path(root) / "cache").c_str(), 1);
  setenv("BREVORN_DOCUMENTS_DIR", (fs::path(root) / "documents").c_str(), 1);
  setenv("BREVORN_STORAGE_DIR", (fs::path(root) / "storage").c_str(), 1);
  setenv("BREVORN_TEST_ROOT", root, 1);
  // No test opens a real window or sound device unless it asks for one.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Sound goes to a recorder and downloads stay on this machine; a test that checks either
  // installs its own.
  static platform::FakeAudio silentAudio;
  // Left to the end of the process, like the real queue.
  platform::Downloader::install(new OfflineDownloader);
  // No test starts the desktop's browser; a test that follows a link installs its own launcher.
  platform::SystemBrowser::Install([](const std::string&) { return false; });

  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return result;
}

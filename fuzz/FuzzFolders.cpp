/*
 * Creates one temporary folder tree on the first root() call and points the game's folder
 * variables into it, which LLVMFuzzerInitialize triggers before any input runs.
 */
#include "FuzzFolders.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "FuzzCheck.h"
#include "framework/Files/FileManager.h"

namespace fs = std::filesystem;

namespace {

class TemporaryRoot {
 public:
  TemporaryRoot() {
    std::string pattern = (fs::temp_directory_path() / "brevorn-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name only after this
    // call.
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
    for (const char* name : {"cache", "documents", "storage"}) fs::create_directories(path / name);
    setenv("BREVORN_CACHE_DIR", (path / "cache").c_str(), 1);
    setenv("BREVORN_DOCUMENTS_DIR", (path / "documents").c_str(), 1);
    setenv("BREVORN_STORAGE_DIR", (path / "storage").c_str(), 1);
    // The last argument 0 keeps a driver already set in the environment, whereas the 1 above
    // overwrites.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  ~TemporaryRoot() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  TemporaryRoot(const TemporaryRoot&) = delete;
  TemporaryRoot& operator=(const TemporaryRoot&) = delete;

  fs::path path;
};

}  // namespace

const fs::path& FuzzFolders::root() {
  static const TemporaryRoot folder;
  return folder.path;
}

fs::path FuzzFolders::gameFolder() {
  // Calling root() first sets the variables before FileManager is asked.
  const fs::path& moved = root();
  const fs::path folder = FileManager::GetKalmora2Dir();
  // Purely textual: /tmp/a/cache/g against /tmp/a gives cache/g, but /home/g gives ../../home/g
  // and fails.
  const fs::path relative = folder.lexically_relative(moved);
  FuzzCheck(!relative.empty() && *relative.begin() != "..", "the game folder is a temporary one");
  return folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzFolders::root();
  return 0;
}

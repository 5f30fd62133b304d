#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the program's files live on this desktop. Each folder can be moved with an environment
// variable (BREVORN_CACHE_DIR, BREVORN_DOCUMENTS_DIR, BREVORN_STORAGE_DIR, BREVORN_APP_DIR); the
// environment is read on every call, so tests may change it between calls.
class Folders {
 public:
  // The system cache directory ($XDG_CACHE_HOME, else ~/.cache).
  static std::filesystem::path cache();
  // The user's documents ($XDG_DOCUMENTS_DIR, else ~/Documents).
  static std::filesystem::path documents();
  // The application's private storage ($XDG_DATA_HOME/brevorn, else ~/.local/share/brevorn).
  static std::filesystem::path storage();
  // The read-only data the game ships with.
  static std::filesystem::path application();

  // `relativeName` resolved under `folder`, or none (with a log line) when the name is absolute,
  // holds "..", or resolves outside the folder, also through symbolic links that exist.
  static std::optional<std::filesystem::path> safeChild(const std::filesystem::path& folder,
                                                        const std::string& relativeName);
};

}  // namespace platform

#pragma once

#include <filesystem>

// A temporary folder of its own for one fuzz process: the game's cache, documents and storage
// folders are moved into it through their environment variables, so no input can reach the
// player's files. LLVMFuzzerInitialize, which every target gets from here, makes it before the
// first input; it is removed when the process exits normally.
class FuzzFolders {
 public:
  static const std::filesystem::path& root();
  // The game's own folder, which the game finds through the moved cache folder; a run that
  // would find it elsewhere stops before it touches anything.
  static std::filesystem::path gameFolder();
};

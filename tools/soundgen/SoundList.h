#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One file to make: its path under the application folder, how it is made (a voice, an effect or
// a music track) and, for a voice, the words it says.
struct SoundEntry {
  std::string path;
  std::string how;
  std::string words;
  int line = 0;
};

// Reads the list: one file a line, "path | how" or "path | voice | words"; "#" starts a comment.
// Throws std::runtime_error naming the line when a line is broken or a path comes twice.
class SoundList {
 public:
  static std::vector<SoundEntry> Read(const std::filesystem::path& file);
};

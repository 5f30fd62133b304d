#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A list file of the generator: one name a line; '#' starts a comment, blank lines are skipped.
class NameList {
 public:
  // Throws when the file cannot be read.
  static std::vector<std::string> read(const std::filesystem::path& file);
};

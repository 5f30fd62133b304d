#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "KeyTable.h"

// Writes one header-only class per frame sequence the game shows: a mySeparateImage built from
// the frames of its key, named after the key's constant without the trailing "_".
class AnimationClassWriter {
 public:
  // Throws std::runtime_error when a name is not a sequence of the table or comes twice.
  AnimationClassWriter(const KeyTable& table, std::vector<std::string> classes);

  // Reads the class names, one a line ("#" starts a comment).
  static std::vector<std::string> loadClassNames(const std::filesystem::path& file);

  // Writes <name>.h for every class and AnimationClasses.h, which includes them all, into
  // `folder`; unchanged files are left alone.
  void write(const std::filesystem::path& folder) const;

 private:
  static std::string classHeader(const std::string& name);
  std::string allHeader() const;

  std::vector<std::string> classes_;
};

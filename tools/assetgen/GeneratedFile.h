#pragma once

#include <filesystem>
#include <string>

// A source file the generator writes into the build tree.
class GeneratedFile {
 public:
  // Writes `text` through a temporary file; a file that already holds it is left alone, so that
  // nothing recompiles without need. Throws std::runtime_error when the file cannot be written.
  static void write(const std::filesystem::path& file, const std::string& text);
};

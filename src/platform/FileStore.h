#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whole-file operations. Every failure is logged; none throws.
class FileStore {
 public:
  // The whole content, or none when the file is missing or cannot be read.
  static std::optional<std::string> read(const std::filesystem::path& path);
  // Replaces the file atomically (temporary file in the same folder, then a rename) and creates
  // missing folders.
  static bool write(const std::filesystem::path& path, std::string_view data);
  // Adds to the end of the file, creating it and its folders when missing.
  static bool append(const std::filesystem::path& path, std::string_view data);
  static bool exists(const std::filesystem::path& path);
  // True when the file is gone afterwards, also when it was never there.
  static bool remove(const std::filesystem::path& path);
  // The entries directly inside the folder, sorted; empty when the folder is missing.
  static std::vector<std::filesystem::path> list(const std::filesystem::path& folder);
};

}  // namespace platform

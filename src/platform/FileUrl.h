#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// "file://" addresses of local files, as the page view and the game's file helpers pass them.
class FileUrl {
 public:
  // "file://" followed by the absolute path, with every byte outside [A-Za-z0-9-._~/]
  // percent-encoded.
  static std::string fromPath(const std::filesystem::path& path);
  // A "file://" address decoded to its path, or a native path as it stands; none (with a log
  // line) for a file address that is not local or not well formed.
  static std::optional<std::filesystem::path> toPath(const std::string& pathOrUrl);
};

}  // namespace platform

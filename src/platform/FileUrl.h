#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// "file://" addresses of local files, as the page view and the game's file helpers pass them.
class FileUrl {
 public:
  // "file://" followed by the absolute path, with every byte outside [A-Za-z0-9-._~/]
  // percent-encoded; empty (with a log line) for a path holding a NUL byte, which names no file.
  static std::string fromPath(const std::filesystem::path& path);
  // A "file://" address decoded to its path, or a native path as it stands; none (with a log
  // line) for a file address that is not local or not well formed, and for a NUL byte, raw or
  // encoded as %00.
  static std::optional<std::filesystem::path> toPath(const std::string& pathOrUrl);
};

}  // namespace platform

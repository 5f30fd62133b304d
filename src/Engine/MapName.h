#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The one rule for map names that become paths: built-in names, save and replay names, server
// rows and downloads all pass here, so a name from outside can never point elsewhere.
class MapName {
 public:
  // Only ASCII letters, digits, '_' and '-', and at least one of them.
  static bool IsSafe(std::string_view name);
  // `folder` / (`prefix` + `name` + `suffix`), or none with a log line when the name breaks the
  // rule or the path would lead out of the folder.
  static std::optional<std::filesystem::path> PathIn(const std::filesystem::path& folder,
                                                     std::string_view name, std::string_view suffix,
                                                     std::string_view prefix = {});
};

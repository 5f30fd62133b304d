/*
 * Turns a map name into a file path through two checks, one on the characters of the name and one
 * on the joined file name; failing either gives no path.
 */
#include "Engine/MapName.h"

#include <algorithm>
#include <string>

#include "platform/Folders.h"
#include "platform/Log.h"

namespace {

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The refused name as the log shows it: on one line, whatever it holds.
std::string printable(std::string_view name) {
  std::string text(name.substr(0, 80));
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would all turn
  // into '?'.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

}  // namespace

bool MapName::IsSafe(std::string_view name) {
  // all_of is true for an empty range, so emptiness needs its own test.
  return !name.empty() && std::all_of(name.begin(), name.end(), isNameChar);
}

std::optional<std::filesystem::path> MapName::PathIn(const std::filesystem::path& folder,
                                                     std::string_view name, std::string_view suffix,
                                                     std::string_view prefix) {
  if (!IsSafe(name)) {
    platform::Log::warning("Map name refused (only letters, digits, '_' and '-'): \"" +
                           printable(name) + "\"");
    return std::nullopt;
  }
  std::string fileName = std::string(prefix) + std::string(name) + std::string(suffix);
  return platform::Folders::safeChild(folder, fileName);
}

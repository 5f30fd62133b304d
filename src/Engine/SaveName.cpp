/*
 * Turns typed text into a save file name and picks the names in the save directory that count as
 * saves. Both ways go through IsPlain, so a name with a path separator, ".." or a control
 * character is neither made nor listed.
 */
#include "Engine/SaveName.h"

#include <filesystem>

#include "framework/Files/FileManager.h"
#include "platform/FileStore.h"
#include "platform/Log.h"

std::optional<std::string> SaveName::FromTyped(std::string_view typed) {
  std::string name(typed);
  // Added before the checks, so empty input becomes the bare extension and is refused below.
  if (!name.ends_with(Extension) && name != Default) name += Extension;
  if (typed.size() > MaxTyped || !IsPlain(name) || name == Extension) {
    platform::Log::warning("save name refused: it must be a plain file name");
    return std::nullopt;
  }
  return name;
}

bool SaveName::IsPlain(std::string_view name) {
  if (name.empty() || name.size() > MaxTyped + Extension.size()) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    // Unsigned, since bytes from 0x80 up could otherwise be negative and count as control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool SaveName::IsListed(std::string_view name) {
  return IsPlain(name) && (name == Default || (name.ends_with(Extension) && name != Extension));
}

std::vector<std::string> SaveName::List() {
  std::vector<std::string> names;
  for (const std::filesystem::path& entry :
       platform::FileStore::list(FileManager::GetKalmora2Dir())) {
    std::error_code error;
    // With an error code this does not throw; an entry that cannot be examined goes on to the name
    // check.
    if (std::filesystem::is_directory(entry, error)) continue;
    const std::string name = entry.filename().string();
    if (IsListed(name)) names.push_back(name);
  }
  return names;
}

#pragma once

#include <optional>
#include <string>

// Whole-file text helpers. Paths may be native paths or "file://" addresses.
class myFile {
 public:
  // The whole file as UTF-8 text, or none when it does not exist or cannot be read.
  static std::optional<std::string> ReadXML(const std::string& pathOrUrl);
  // Replaces the file `name` of the game folder with `text`, atomically; false (logged) when the
  // name leaves the folder or the write fails. The flag has no effect.
  static bool WriteXMLtoKalmora2(const std::string& name, const std::string& text,
                                 bool flag = true);
  static bool FileExists(const std::string& pathOrUrl);
  // Places the media-scanner markers ".nomedia" in the game folder and its "offline" folder.
  static void CreateNomediaFile();
  // The "file://" address of `name` in the game folder; empty when the name leaves the folder.
  static std::string FullKalmora2Path(const std::string& name);
};

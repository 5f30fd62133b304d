#pragma once

#include <filesystem>
#include <string>

// The player account service; for now only the documents copy of the settings file.
class Social {
 public:
  // The kind of account service, kept in the settings file.
  static inline std::string TypeSocial = "google";

  // Writes the documents copy. When the documents folder refuses the write, the settings are
  // kept in the cache copy only from then on (`SaveToCashe`) and saved there again.
  static bool SaveOptions(const std::string& text);
  // Reads the documents copy into the settings store when it exists.
  static bool RestoreOptions();
  // "options.xml" in the folder of the game in the documents folder.
  static std::filesystem::path DocumentsOptionsPath();
};

#pragma once

#include <filesystem>
#include <map>
#include <string>

// Writes a zip archive that is the same byte for byte whenever its entries are: entries sorted
// by name, one fixed time stamp and fixed file attributes, deflated.
class ZipWriter {
 public:
  // Entries by name; the archive replaces `file` only once it is complete.
  static void Write(const std::filesystem::path& file,
                    const std::map<std::string, std::string>& entries);
};

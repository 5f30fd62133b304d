#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A zip archive read whole into memory: its file entries in archive order, each with its name (a
// relative path) and uncompressed content. Entries that could leave the folder they are unpacked
// into, and entries too large to hold, are left out with a log line; folder entries are left out.
// An archive with more entries than the cap is refused whole.
class ZipArchive {
 public:
  // Bounds what a damaged or hostile archive can make us allocate (and write: every entry becomes
  // a file). The game's own archives hold a few dozen entries.
  static constexpr std::uint64_t kMaxEntrySize = 64ull << 20;
  static constexpr std::uint64_t kMaxTotalSize = 256ull << 20;
  static constexpr std::uint64_t kMaxEntries = 4096;

  // Reads the archive named by a path or a "file://" address; none, with a log line, when it is
  // missing, not a readable zip archive, damaged, or holds more than kMaxEntries entries.
  static std::optional<ZipArchive> read(const std::string& pathOrUrl);
  // Whether an entry name stays below any folder it is resolved in: relative, no "." or ".."
  // step, no backslash, drive letter, control character or empty step.
  static bool isSafeName(std::string_view name);

  std::size_t numFiles() const { return entries_.size(); }
  const std::string& name(std::size_t index) const { return entries_.at(index).name; }
  const std::string& content(std::size_t index) const { return entries_.at(index).content; }

 private:
  struct Entry {
    std::string name;
    std::string content;
  };

  std::vector<Entry> entries_;
};

}  // namespace platform

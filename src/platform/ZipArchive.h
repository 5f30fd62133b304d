#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;

namespace platform {

// A zip archive opened for reading: its file entries in archive order, each with its name (a
// relative path) and declared size, and their contents read piece by piece, so that no entry
// has to be held whole. Opening reads only the archive's directory. Entries that could leave the
// folder they are unpacked into, and entries too large to hold, are left out with a log line;
// folder entries are left out. An archive with more entries than the cap is refused whole.
class ZipArchive {
 public:
  // Bounds what a damaged or hostile archive can make us allocate (and write: every entry becomes
  // a file). The game's own archives hold a few dozen entries.
  static constexpr std::uint64_t kMaxEntrySize = 64ull << 20;
  static constexpr std::uint64_t kMaxTotalSize = 256ull << 20;
  static constexpr std::uint64_t kMaxEntries = 4096;

  // One entry's content, read in pieces; the archive must outlive it.
  class Stream {
   public:
    // Appends at most `most` further bytes to `out`; false once the data shows damage: it cannot
    // be inflated, fails its check, or is longer or shorter than declared.
    bool read(std::string& out, std::size_t most);
    // Every byte has been read and the data checked.
    bool finished() const { return finished_; }

   private:
    friend class ZipArchive;
    struct Closer {
      void operator()(zip_file* file) const;
    };
    Stream(zip_file* file, std::uint64_t size);

    std::unique_ptr<zip_file, Closer> file_;
    std::uint64_t left_;
    bool finished_ = false;
  };

  // Opens the archive named by a path or a "file://" address, taking entries while their sizes
  // add up to at most `maxTotal` (none larger than kMaxEntrySize); none, with a log line, when it
  // is missing, not a readable zip archive or holds more than kMaxEntries entries.
  static std::optional<ZipArchive> open(const std::string& pathOrUrl,
                                        std::uint64_t maxTotal = kMaxTotalSize);
  // Whether an entry name stays below any folder it is resolved in: relative, no "." or ".."
  // step, no backslash, drive letter, control character or empty step.
  static bool isSafeName(std::string_view name);

  const std::string& path() const { return path_; }
  std::size_t numFiles() const { return entries_.size(); }
  const std::string& name(std::size_t index) const { return entries_.at(index).name; }
  std::uint64_t size(std::size_t index) const { return entries_.at(index).size; }
  // Starts reading an entry; none, with a log line, when it cannot be opened.
  std::optional<Stream> stream(std::size_t index) const;
  // An entry's whole content; none, with a log line, when it is damaged.
  std::optional<std::string> content(std::size_t index) const;

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  struct Entry {
    std::string name;
    std::uint64_t size;
    std::uint64_t index;
  };

  std::unique_ptr<zip, Closer> zip_;
  std::string path_;
  std::vector<Entry> entries_;
};

}  // namespace platform

#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A file written under a temporary name in its target's folder and renamed over the target only
// when `commit` succeeds, so a crash or a failed write never leaves a half-written target.
// Destroying it without a commit removes the temporary file; one left by a process killed midway
// is named "." + the target's name + "." + six letters or digits, which RemoveStale finds.
class AtomicFile {
 public:
  static constexpr const char* TemporarySuffix = ".XXXXXX";

  explicit AtomicFile(std::filesystem::path target);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  // Creates missing folders and the temporary file; false (with `error()` set) on failure.
  bool open();
  bool write(std::string_view data);
  // Flushes the data to disk and renames it over the target.
  bool commit();
  void discard();

  // Whether a file name is that of a temporary file.
  static bool IsTemporary(const std::filesystem::path& file);
  // Removes the temporary files left anywhere below the folder and returns how many; for the start
  // of a run, while nothing of the process writes yet.
  static int RemoveStale(const std::filesystem::path& folder);

  bool isOpen() const { return file_ != nullptr; }
  const std::filesystem::path& target() const { return target_; }
  const std::string& error() const { return error_; }

 private:
  // Records the failure with errno's text and removes the temporary file.
  bool fail(const std::string& what);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  std::string error_;
};

}  // namespace platform

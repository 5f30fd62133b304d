#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Timer.h"
#include "platform/ZipArchive.h"

// Unpacks one zip archive into the game folder: the custom maps folder, or "offline". It reads
// the archive after the current frame's step, then writes at most eleven entries per 10 ms
// tick and never overwrites a file that is already there. When the last entry is handled it
// calls whatever callback the class-wide completion slot holds at that moment. An archive that
// cannot be read (missing, damaged, more entries than the reader takes) is unpacked as an empty
// one, so it also reports on its first tick and nobody waits for it in vain.
class ZipHelper {
 public:
  using Done = std::function<void()>;

  static constexpr double kTickMs = 10;
  // Written files per tick; a run of present files costs one.
  static constexpr int kTickBudget = 11;

  // Puts `done` into the completion slot (also when empty) and starts reading `url`.
  explicit ZipHelper(const std::string& url, bool maps = false, Done done = nullptr);
  ZipHelper(const ZipHelper&) = delete;
  ZipHelper& operator=(const ZipHelper&) = delete;

  // Starts an unpacker that keeps itself until its last entry is handled.
  static void Start(const std::string& url, bool maps = false, Done done = nullptr);
  // Forgets every unpacker started with Start and empties the completion slot; for tests that
  // unpack many times in one process.
  static void StopAll();

  // Entries already handled.
  int numFiles() const { return numFiles_; }
  bool finished() const { return finished_; }
  // Whether the archive could not be read, so nothing was unpacked from it.
  bool failed() const { return failed_; }

 private:
  enum class Outcome { Written, Skipped };

  void OnRead(std::optional<platform::ZipArchive> archive);
  void OnTick();
  Outcome HandleEntry(std::size_t index);
  std::optional<std::filesystem::path> TargetOf(const std::string& name) const;
  void Finish();
  // Lets go of an unpacker kept by Start.
  void Forget();

  // Shared by every unpacker: each new one replaces it, each finishing one calls it.
  static inline Done donefunction;

  bool maps_;
  int numFiles_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  std::optional<platform::ZipArchive> archive_;
  std::unique_ptr<platform::Timer> timer_;
  platform::Lifetime lifetime_;
};

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/Lifetime.h"
#include "platform/Timer.h"
#include "platform/ZipArchive.h"

// Unpacks one zip archive into the game folder: the custom maps folder, or "offline". It opens
// the archive after the current frame's step, then writes at most eleven entries and at most
// kTickBytes bytes per 10 ms tick, a larger entry over several ticks, and never overwrites a file
// that is already there. Each entry is written under a temporary name and renamed into place
// once whole and checked. When the last entry is handled it calls whatever callback the
// class-wide completion slot holds at that moment. An archive that cannot be read (missing,
// not a zip archive, more entries than the reader takes) is unpacked as an empty one, and one
// whose entry turns out damaged ends at that entry, so it also reports and nobody waits for it
// in vain.
class ZipHelper {
 public:
  using Done = std::function<void()>;

  static constexpr double kTickMs = 10;
  // Written files per tick; a run of present files costs one.
  static constexpr int kTickBudget = 11;
  // Unpacked bytes per tick: a few milliseconds of inflating and writing.
  static constexpr std::size_t kTickBytes = 256 << 10;
  // A downloaded map package holds at most this many unpacked bytes. The shipped maps take a few
  // kilobytes to a few hundred with their pictures, and the largest map the map reader takes
  // compresses far below this; the margin is for richer maps, not for what a hostile package
  // can make us write.
  static constexpr std::uint64_t kMaxMapBytes = 8ull << 20;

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
  // Whether the archive could not be read, so nothing was unpacked from it, or an entry was
  // damaged, so nothing from it on was.
  bool failed() const { return failed_; }

 private:
  enum class Outcome { Written, Skipped, Unfinished, Damaged };

  void OnRead(std::optional<platform::ZipArchive> archive);
  void OnTick();
  // Goes on with the entry, spending at most `budget` bytes of it.
  Outcome HandleEntry(std::size_t index, std::size_t& budget);
  Outcome Begin(std::size_t index);
  Outcome Copy(std::size_t index, std::size_t& budget);
  Outcome LeftOut(const std::string& name);
  // Lets go of the entry being unpacked; an unfinished file is removed.
  void End();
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
  // The entry being unpacked, and its file once its first bytes have been read.
  std::optional<platform::ZipArchive::Stream> stream_;
  std::optional<std::filesystem::path> target_;
  std::unique_ptr<platform::AtomicFile> file_;
  std::unique_ptr<platform::Timer> timer_;
  platform::Lifetime lifetime_;
};

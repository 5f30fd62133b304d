/*
 * Writes a file so that its target changes in one step. `open` makes a uniquely named temporary
 * file in the target's folder, `write` fills it, and `commit` syncs, closes and renames it. Every
 * failure after the folder exists goes through `fail`, which discards the temporary file; further
 * writes then return false until `open` is called again.
 */
#include "platform/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

bool AtomicFile::IsTemporary(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::size_t random = std::string_view(TemporarySuffix).size() - 1;
  // "." + at least one letter of the target's name + "." + the random part.
  if (name.size() < random + 3 || name.front() != '.') return false;
  // For ".a.Ab12Cd", the shortest length accepted, this is 9 - 6 - 1 = 2, the second dot.
  const std::size_t dot = name.size() - random - 1;
  return name[dot] == '.' && std::all_of(name.begin() + dot + 1, name.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0;
         });
}

int AtomicFile::RemoveStale(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  fs::recursive_directory_iterator walk(folder, ec), end;
  // An error of the walk itself, such as a missing folder, ends it with the count so far; an error
  // on a single file only skips that file.
  for (; !ec && walk != end; walk.increment(ec)) {
    std::error_code ignored;
    if (!walk->is_regular_file(ignored) || !IsTemporary(walk->path())) continue;
    if (fs::remove(walk->path(), ignored)) ++removed;
  }
  return removed;
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
  discard();
}

bool AtomicFile::fail(const std::string& what) {
  // The text is taken before `discard`, whose own calls may overwrite errno.
  error_ = what + " " + target_.string() + ": " + std::strerror(errno);
  discard();
  return false;
}

bool AtomicFile::open() {
  discard();
  error_.clear();
  std::error_code ec;
  if (target_.has_parent_path()) fs::create_directories(target_.parent_path(), ec);
  if (ec) {
    error_ = "cannot create folder " + target_.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Appended piece by piece: g++ warns of overlapping copies (-Wrestrict) in "." + name.
  std::string name(".");
  name.append(target_.filename().string()).append(TemporarySuffix);
  std::string pattern = (target_.parent_path() / name).string();
  // mkstemp replaces the X's in `pattern` with the name it chose and creates the file.
  int fd = mkstemp(pattern.data());
  if (fd < 0) return fail("cannot create a temporary file beside");
  // Recorded before fdopen, so that a failure there still removes the file.
  temporary_ = pattern;
  // mkstemp lets only the owner read the file, and the rename would carry that mode over to the
  // target.
  fchmod(fd, 0644);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    return fail("cannot open");
  }
  return true;
}

bool AtomicFile::write(std::string_view data) {
  if (!file_) return false;
  if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) return fail("cannot write");
  return true;
}

bool AtomicFile::commit() {
  if (!file_) return false;
  // fflush hands the buffer to the system and fsync waits for the disk; both come before the
  // rename, so the target's name does not pass to data still unwritten.
  if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) return fail("cannot flush");
  int closed = std::fclose(file_);
  // Cleared even when fclose fails, since the stream is gone and `discard` would close it again.
  file_ = nullptr;
  if (closed != 0) return fail("cannot close");
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
    return fail("cannot rename the temporary file over");
  // The name no longer belongs to a temporary file, so the destructor has nothing to remove.
  temporary_.clear();
  return true;
}

void AtomicFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}

}  // namespace platform

/*
 * Reads, replaces, appends to, deletes and lists files, turning each outcome into a return value.
 * Reading and appending go through C streams held by FilePtr, whose errors come from errno by way
 * of failed. Replacing is left to AtomicFile, and the remaining calls use the std::filesystem
 * overloads that fill an error code instead of throwing.
 */
#include "platform/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Call it straight after the failing operation, before errno changes; the false result lets
// callers return it directly.
bool failed(const std::string& what, const fs::path& path) {
  Log::error(what + " " + path.string() + ": " + std::strerror(errno));
  return false;
}

}  // namespace

std::optional<std::string> FileStore::read(const fs::path& path) {
  std::error_code ec;
  // A missing file gives none without a log line.
  if (!fs::exists(path, ec)) return std::nullopt;
  // On Linux fopen can open a folder for reading and only the read fails, so folders are turned
  // away first.
  if (fs::is_directory(path, ec)) {
    Log::error("Cannot read " + path.string() + ": it is a folder");
    return std::nullopt;
  }
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    failed("Cannot open", path);
    return std::nullopt;
  }
  std::string content;
  char buffer[1 << 14];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and partial
  // content is dropped.
  if (std::ferror(file.get())) {
    failed("Cannot read", path);
    return std::nullopt;
  }
  return content;
}

bool FileStore::write(const fs::path& path, std::string_view data) {
  AtomicFile file(path);
  // The steps stop at the first failure, which error() then describes.
  if (file.open() && file.write(data) && file.commit()) return true;
  Log::error("Cannot write " + path.string() + ": " + file.error());
  return false;
}

bool FileStore::append(const fs::path& path, std::string_view data) {
  std::error_code ec;
  // A bare name such as "log.txt" has no parent, so no folder is created.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    Log::error("Cannot create folder " + path.parent_path().string() + ": " + ec.message());
    return false;
  }
  FilePtr file(std::fopen(path.c_str(), "ab"));
  if (!file) return failed("Cannot open", path);
  if (std::fwrite(data.data(), 1, data.size(), file.get()) != data.size())
    return failed("Cannot append to", path);
  // Buffered bytes may reach the disk only here, so a full disk can show up at close. release()
  // keeps the deleter from closing the stream a second time.
  if (std::fclose(file.release()) != 0) return failed("Cannot close", path);
  return true;
}

bool FileStore::exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool FileStore::remove(const fs::path& path) {
  std::error_code ec;
  // Removing a missing file sets no error, hence the true result; a folder that isn't empty does
  // set one.
  fs::remove(path, ec);
  if (!ec) return true;
  Log::error("Cannot delete " + path.string() + ": " + ec.message());
  return false;
}

std::vector<fs::path> FileStore::list(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code ec;
  // An error midway ends the loop, and the entries gathered until then are still returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  if (ec && ec != std::errc::no_such_file_or_directory)
    Log::error("Cannot list " + folder.string() + ": " + ec.message());
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace platform

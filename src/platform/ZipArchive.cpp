#include "platform/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "platform/FileUrl.h"
#include "platform/Log.h"

namespace platform {

namespace {

struct ArchiveCloser {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

std::string describe(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Names go into log lines; control characters would break them.
std::string printable(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return name;
}

bool isUnsafeCharacter(unsigned char c) {
  // A backslash is a folder step on some systems, a colon names a drive or a stream.
  return c < 0x20 || c == 0x7f || c == '\\' || c == ':';
}

// The whole uncompressed content of entry `index`, which declares `size` bytes; none when the
// data is damaged or longer than declared.
std::optional<std::string> readContent(zip_t* zip, zip_uint64_t index, zip_uint64_t size) {
  EntryPtr file(zip_fopen_index(zip, index, 0));
  if (!file) return std::nullopt;
  std::string content(size, '\0');
  zip_uint64_t got = 0;
  while (got < size) {
    const zip_int64_t n = zip_fread(file.get(), content.data() + got, size - got);
    if (n <= 0) return std::nullopt;
    got += static_cast<zip_uint64_t>(n);
  }
  // Reading past the end checks the CRC and catches data beyond the declared size.
  char extra;
  if (zip_fread(file.get(), &extra, 1) != 0) return std::nullopt;
  return content;
}

}  // namespace

bool ZipArchive::isSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return isUnsafeCharacter(static_cast<unsigned char>(c)); }))
    return false;
  for (std::size_t start = 0;;) {
    const std::size_t end = name.find('/', start);
    const std::string_view step = name.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::optional<ZipArchive> ZipArchive::read(const std::string& pathOrUrl) {
  const auto path = FileUrl::toPath(pathOrUrl);
  if (!path) return std::nullopt;
  int code = 0;
  ArchivePtr zip(zip_open(path->c_str(), ZIP_RDONLY, &code));
  if (!zip) {
    Log::warning("Cannot read the zip archive " + path->string() + ": " + describe(code));
    return std::nullopt;
  }
  ZipArchive archive;
  std::uint64_t total = 0;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  if (static_cast<std::uint64_t>(count) > kMaxEntries) {
    Log::warning("Refused the zip archive " + path->string() + ": it holds " +
                 std::to_string(count) + " entries, more than " + std::to_string(kMaxEntries));
    return std::nullopt;
  }
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    if (zip_stat_index(zip.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE)) {
      Log::warning("Cannot read entry " + std::to_string(index) + " of " + path->string());
      return std::nullopt;
    }
    const std::string name = stat.name;
    if (name.ends_with('/')) continue;
    if (!isSafeName(name)) {
      Log::warning("Left out the entry '" + printable(name) + "' of " + path->string() +
                   ": its name could leave the folder it is unpacked into");
      continue;
    }
    if (stat.size > kMaxEntrySize || total + stat.size > kMaxTotalSize) {
      Log::warning("Left out the entry '" + printable(name) + "' of " + path->string() +
                   ": it declares " + std::to_string(stat.size) + " bytes, too many to hold");
      continue;
    }
    auto content = readContent(zip.get(), index, stat.size);
    if (!content) {
      Log::warning("The entry '" + printable(name) + "' of " + path->string() + " is damaged");
      return std::nullopt;
    }
    total += stat.size;
    archive.entries_.push_back({name, std::move(*content)});
  }
  return archive;
}

}  // namespace platform

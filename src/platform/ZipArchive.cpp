/*
 * Opens a zip archive through libzip, lists the file entries it accepts and hands out their
 * contents as streams. Opening filters by name and declared size, so stream() and content() work
 * only on entries that passed. A Stream counts down the declared size and ends with a probe past
 * it, which settles whether the data was intact. Streams read through the archive's own handle, so
 * the archive has to stay alive while one is in use.
 */
#include "platform/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "platform/FileUrl.h"
#include "platform/Log.h"

namespace platform {

namespace {

std::string describe(int code) {
  // The text belongs to the error object, so it is copied into a string before zip_error_fini
  // releases it.
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Names go into log lines; control characters would break them.
std::string printable(std::string name) {
  // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and turning
  // into question marks.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return name;
}

bool isUnsafeCharacter(unsigned char c) {
  // A backslash is a folder step on some systems, a colon names a drive or a stream.
  return c < 0x20 || c == 0x7f || c == '\\' || c == ':';
}

}  // namespace

bool ZipArchive::isSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return isUnsafeCharacter(static_cast<unsigned char>(c)); }))
    return false;
  // Checks one step between slashes per round: "a/../b" passes "a" and fails at "..". For the last
  // step end is npos, and substr cuts the oversized length at the end of the name. A trailing
  // slash leaves an empty step and fails.
  for (std::size_t start = 0;;) {
    const std::size_t end = name.find('/', start);
    const std::string_view step = name.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

void ZipArchive::Closer::operator()(zip* archive) const {
  // Closes the archive without writing anything back to the file.
  zip_discard(archive);
}

void ZipArchive::Stream::Closer::operator()(zip_file* file) const {
  zip_fclose(file);
}

ZipArchive::Stream::Stream(zip_file* file, std::uint64_t size) : file_(file), left_(size) {}

bool ZipArchive::Stream::read(std::string& out, std::size_t most) {
  if (finished_) return true;
  // An entry declared empty gives 0 here, skips the loop and goes straight to the check at the
  // end.
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(most, left_));
  const std::size_t start = out.size();
  out.resize(start + want);
  std::size_t got = 0;
  // zip_fread may deliver less than asked, so it is repeated until the piece is full. Zero means
  // the data ended before its declared size; on failure out keeps only the bytes that arrived.
  while (got < want) {
    const zip_int64_t n = zip_fread(file_.get(), out.data() + start + got, want - got);
    if (n <= 0) {
      out.resize(start + got);
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  left_ -= want;
  if (left_ > 0) return true;
  // Reading past the end checks the CRC and catches data beyond the declared size.
  char extra;
  finished_ = zip_fread(file_.get(), &extra, 1) == 0;
  return finished_;
}

std::optional<ZipArchive> ZipArchive::open(const std::string& pathOrUrl, std::uint64_t maxTotal) {
  const auto path = FileUrl::toPath(pathOrUrl);
  if (!path) return std::nullopt;
  int code = 0;
  ZipArchive archive;
  archive.zip_.reset(zip_open(path->c_str(), ZIP_RDONLY, &code));
  if (!archive.zip_) {
    Log::warning("Cannot read the zip archive " + path->string() + ": " + describe(code));
    return std::nullopt;
  }
  archive.path_ = path->string();
  zip_t* zip = archive.zip_.get();
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  // The count is signed; a negative one becomes huge in the cast and is refused as well.
  if (static_cast<std::uint64_t>(count) > kMaxEntries) {
    Log::warning("Refused the zip archive " + path->string() + ": it holds " +
                 std::to_string(count) + " entries, more than " + std::to_string(kMaxEntries));
    return std::nullopt;
  }
  const std::uint64_t maxEntry = std::min(kMaxEntrySize, maxTotal);
  std::uint64_t total = 0;
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    // libzip marks the fields it filled in stat.valid; without a name and a size the entry cannot
    // be judged, and the whole archive is refused.
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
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
    // A left-out entry does not add to the total, so later smaller ones may still fit: with 200
    // MiB taken of 256, an entry of 60 is dropped and a following one of 50 is kept.
    if (stat.size > maxEntry || total + stat.size > maxTotal) {
      Log::warning("Left out the entry '" + printable(name) + "' of " + path->string() +
                   ": it declares " + std::to_string(stat.size) + " bytes, too many to hold");
      continue;
    }
    total += stat.size;
    // Keeps the archive's own index, which differs from the position in entries_ once a folder or
    // a refused entry was skipped.
    archive.entries_.push_back({name, stat.size, static_cast<std::uint64_t>(index)});
  }
  return archive;
}

std::optional<ZipArchive::Stream> ZipArchive::stream(std::size_t index) const {
  const Entry& entry = entries_.at(index);
  zip_file_t* file = zip_fopen_index(zip_.get(), entry.index, 0);
  if (!file) {
    Log::warning("Cannot open the entry '" + printable(entry.name) + "' of " + path_ + ": " +
                 zip_strerror(zip_.get()));
    return std::nullopt;
  }
  return Stream(file, entry.size);
}

std::optional<std::string> ZipArchive::content(std::size_t index) const {
  std::optional<Stream> reading = stream(index);
  std::string out;
  // Asking for the full declared size makes this single read reach the final check too.
  if (reading && reading->read(out, static_cast<std::size_t>(size(index)))) return out;
  Log::warning("The entry '" + printable(name(index)) + "' of " + path_ + " is damaged");
  return std::nullopt;
}

}  // namespace platform

/*
 * Packs named strings into a zip beside the target and renames it into place at the end. addEntry
 * registers the contents with libzip, and zip_close does the compressing and writing. A failure
 * before the rename throws and leaves an existing target as it was.
 */
#include "ZipWriter.h"

#include <zip.h>

#include <stdexcept>

namespace {

// 2020-01-01 00:00 in the DOS format zip keeps, so no time zone enters the archive.
constexpr zip_uint16_t kDosTime = 0;
// The years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 40 * 512 + 32 + 1
// = 20513.
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
// A plain readable file, as a Unix tool writes it.
constexpr zip_uint32_t kFileAttributes = 0100644u << 16;

// The last argument 0 makes libzip neither copy nor free the buffer, so content must stay alive
// and unchanged until zip_close has run.
void addEntry(zip_t* zip, const std::string& name, const std::string& content) {
  zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
  const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // A successful zip_file_add takes over the source; after a failure it is still ours to free.
    zip_source_free(source);
    throw std::runtime_error("cannot add " + name + ": " + zip_strerror(zip));
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(zip, entry, ZIP_CM_DEFLATE, 9) != 0 ||
      zip_file_set_dostime(zip, entry, kDosTime, kDosDate, 0) != 0 ||
      zip_file_set_external_attributes(zip, entry, 0, ZIP_OPSYS_UNIX, kFileAttributes) != 0)
    throw std::runtime_error("cannot set up " + name + ": " + zip_strerror(zip));
}

}  // namespace

void ZipWriter::Write(const std::filesystem::path& file,
                      const std::map<std::string, std::string>& entries) {
  // Libzip writes no file for an archive without entries, so the rename would have nothing to
  // move.
  if (entries.empty()) throw std::runtime_error("no entries for " + file.string());
  const std::filesystem::path temporary = file.string() + ".tmp";
  int code = 0;
  zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) throw std::runtime_error("cannot create " + temporary.string());
  try {
    for (const auto& [name, content] : entries) addEntry(zip, name, content);
  } catch (...) {
    zip_discard(zip);
    throw;
  }
  if (zip_close(zip) != 0) {
    // The text belongs to the archive handle, so it is copied before the discard. A failed close
    // leaves the handle open, which is why the discard is needed.
    const std::string reason = zip_strerror(zip);
    zip_discard(zip);
    throw std::runtime_error("cannot write " + temporary.string() + ": " + reason);
  }
  std::filesystem::rename(temporary, file);
}

#pragma once

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Writes small zip archives for tests, entries in the given order, names exactly as given (also
// names the game must refuse).
class ZipFixture {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;

  static void Write(const std::filesystem::path& file, const Entries& entries) {
    std::filesystem::create_directories(file.parent_path());
    int code = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw std::runtime_error("cannot create " + file.string());
    for (const auto& [name, content] : entries) {
      zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
      if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        zip_discard(zip);
        throw std::runtime_error("cannot add " + name + " to " + file.string());
      }
    }
    // An archive without entries is not written by libzip; write the bare end record.
    if (entries.empty()) {
      zip_discard(zip);
      WriteEmpty(file);
      return;
    }
    if (zip_close(zip) != 0) throw std::runtime_error("cannot write " + file.string());
  }

  // `count` entries "f00.txt", "f01.txt" ... each holding its own name.
  static Entries Numbered(int count) {
    Entries entries;
    for (int i = 0; i < count; ++i) {
      std::string name = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt";
      entries.emplace_back(name, name);
    }
    return entries;
  }

 private:
  static void WriteEmpty(const std::filesystem::path& file) {
    const std::string endRecord("PK\x05\x06" + std::string(18, '\0'));
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot create " + file.string());
    std::fwrite(endRecord.data(), 1, endRecord.size(), out);
    std::fclose(out);
  }
};

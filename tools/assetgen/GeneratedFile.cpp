/*
 * Compares the new text byte for byte with what the file holds and, unless they match, fills a
 * sibling .tmp file and renames it over the target.
 */
#include "GeneratedFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

void GeneratedFile::write(const std::filesystem::path& file, const std::string& text) {
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream old;
      old << in.rdbuf();
      if (old.str() == text) return;
    }
  }
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, file);
}

/*
 * Parses the list line by line into entries, in file order, and stops with an exception at the
 * first bad line. Each line is split by fields(), and all parts but the path are then trimmed.
 */
#include "SoundList.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace {

std::string trimmed(const std::string& text) {
  // Including "\r" lets lists with Windows line ends work.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Only a bar with a blank on both sides separates, so "a|b" stays one field. The last field is
  // whatever follows the final separator, even if empty.
  for (size_t bar = line.find(" | "); bar != std::string::npos; bar = line.find(" | ", start)) {
    parts.push_back(line.substr(start, bar - start));
    start = bar + 3;
  }
  parts.push_back(line.substr(start));
  return parts;
}

}  // namespace

std::vector<SoundEntry> SoundList::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<SoundEntry> entries;
  std::set<std::string> seen;
  std::string line;
  // Skipped lines are counted as well, so the number matches what an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    if (trimmed(line).empty() || trimmed(line).starts_with("#")) continue;
    // Only the ends of the line are trimmed: a file name may hold a blank before ".mp3".
    std::vector<std::string> parts = fields(line);
    const std::string where = file.filename().string() + ":" + std::to_string(number);
    if (parts.size() < 2 || parts.size() > 3 || !parts[0].ends_with(".mp3"))
      throw std::runtime_error(where + ": expected \"path.mp3 | how [| words]\"");
    SoundEntry entry{parts[0], trimmed(parts[1]), parts.size() == 3 ? trimmed(parts[2]) : "",
                     number};
    // insert() reports false for a path already in the set, so no two entries share the same path
    // text.
    if (!seen.insert(entry.path).second) throw std::runtime_error(where + ": twice " + entry.path);
    entries.push_back(entry);
  }
  return entries;
}

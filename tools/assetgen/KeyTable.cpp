/*
 * Turns an ordered list of names into key rows, whether the lines come from disk or from memory.
 * Loading from disk only gathers lines and hands them to the shared parser, which tracks the
 * current atlas and appends one row per name. A row's number builds on the row before it, so
 * inserting, removing or moving a name can change the keys of those after it.
 */
#include "KeyTable.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace {

std::string trailingDigits(const std::string& name) {
  std::size_t start = name.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
  return name.substr(start);
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool validName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

KeyTable KeyTable::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return fromLines(lines);
}

KeyTable KeyTable::fromLines(const std::vector<std::string>& lines) {
  KeyTable table;
  int atlas = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // Skipped lines use up no key number, though they still count in the line number an error
    // reports.
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("@atlas ", 0) == 0) {
      atlas = std::stoi(line.substr(7));
      continue;
    }
    if (!validName(line)) {
      throw std::runtime_error("bad key name on line " + std::to_string(i + 1) + ": " + line);
    }
    table.add(line, atlas);
  }
  return table;
}

void KeyTable::add(const std::string& name, int atlas) {
  KeyRow row;
  row.name = name;
  const bool repeatsNumber = !rows_.empty() && endsWith(name, "Damage");
  // Names A, ADamage, B7 get 2, 2, 3, so B7 becomes "3a007".
  row.number = rows_.empty() ? 2 : rows_.back().number + (repeatsNumber ? 0 : 1);
  row.sequence = name.back() == '_';
  // An "Icon" name goes to atlas 3 whatever "@atlas" line is in force.
  row.atlas = endsWith(name, "Icon") ? 3 : atlas;
  row.value = std::to_string(row.number) + "a";
  if (!row.sequence) {
    std::string digits = trailingDigits(name);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    row.value += digits;
  }
  rows_.push_back(row);
}

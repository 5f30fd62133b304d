/*
 * Reads a text file into names in file order, keeping repeats and leading spaces but dropping
 * blank lines, comments and trailing whitespace.
 */
#include "NameList.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

std::vector<std::string> NameList::read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    const auto hash = line.find('#');
    // Cut before trimming, so "knight # old" leaves just "knight".
    if (hash != std::string::npos) line.erase(hash);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

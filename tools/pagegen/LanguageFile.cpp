/*
 * Splits a language file into pages in one pass: a heading line opens a page, and later text goes
 * to the page opened last, together with its line number. The first malformed line ends the read
 * with an exception, so a caller gets all the pages or none.
 */
#include "LanguageFile.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace {

bool isPageName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

std::string trimmedRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

std::vector<PageSource> LanguageFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<PageSource> pages;
  std::set<std::string> names;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Trimming comes before the tests, so a heading with trailing spaces or a Windows line end
    // still gives a valid name.
    line = trimmedRight(line);
    const std::string where = file.filename().string() + ":" + std::to_string(number);
    if (line.starts_with("//")) continue;
    if (line.starts_with("== ")) {
      const std::string name = line.substr(3);
      if (!isPageName(name)) throw std::runtime_error(where + ": bad page name '" + name + "'");
      if (!names.insert(name).second) throw std::runtime_error(where + ": page twice: " + name);
      pages.push_back({name, {}});
      continue;
    }
    if (pages.empty()) {
      if (line.empty()) continue;
      throw std::runtime_error(where + ": text before the first page");
    }
    // Empty lines are kept inside a page, because they end a list in the markup.
    pages.back().lines.push_back({number, line});
  }
  return pages;
}

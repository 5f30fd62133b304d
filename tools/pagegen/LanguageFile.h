#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One page of a language file: its name and its markup lines, with their line numbers for the
// error messages.
struct PageSource {
  struct Line {
    int number;
    std::string text;
  };
  std::string name;
  std::vector<Line> lines;
};

// A language file: pages, each starting with a line "== name"; lines starting with "//" are
// comments. The pages come in file order.
class LanguageFile {
 public:
  static std::vector<PageSource> Read(const std::filesystem::path& file);
};

#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Engine/TmxText.h"

// One letter of a drawn map and the picture of the object it stands for.
using LegendEntry = std::pair<char, const char*>;

// A meadow of `columns` x `rows` grass cells with objects: each (row, line) pair draws the start
// of a row of the object layer with the letters of the legend.
inline std::string LegendMeadow(std::span<const LegendEntry> legend, int columns, int rows,
                                const std::vector<std::pair<int, std::string>>& objects) {
  std::vector<std::string> pictures = {"grass1.png"};
  for (const auto& entry : legend) pictures.push_back(entry.second);
  std::vector<std::string> units(rows, std::string(columns, '.'));
  for (const auto& [row, line] : objects) {
    for (std::size_t column = 0; column < line.size(); ++column)
      for (std::size_t i = 0; i < legend.size(); ++i)
        if (line[column] == legend[i].first) units[row][column] = static_cast<char>('b' + i);
  }
  return TmxText(pictures, {{"terrain", std::vector<std::string>(rows, std::string(columns, 'a'))},
                            {"units", units}});
}

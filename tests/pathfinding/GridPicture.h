#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/myPoint.h"
#include "pathfinding/AStarMapVO.h"
#include "pathfinding/Cell.h"

// A path grid drawn as text, one line per row (blank lines and indentation are skipped): '#' a
// wall, anything else free; 'S' and 'G' mark the start and goal cells. The picture sets every
// cell, the border included.
struct GridPicture {
  explicit GridPicture(const std::string& text)
      : rows(linesOf(text)),
        grid(std::make_unique<AStarMapVO>(static_cast<int32_t>(rows.at(0).size()),
                                          static_cast<int32_t>(rows.size()))) {
    for (int32_t y = 0; y < grid->mapDY; ++y) {
      for (int32_t x = 0; x < grid->mapDX; ++x) {
        const char mark = rows[y].at(x);
        grid->Occupied(x, y, mark == '#');
        if (mark == 'S') start = myPoint(x, y);
        if (mark == 'G') goal = myPoint(x, y);
      }
    }
  }

  static std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      const auto first = line.find_first_not_of(' ');
      if (first != std::string::npos) lines.push_back(line.substr(first));
    }
    return lines;
  }

  // A picture in the form `draw` gives.
  static std::string normalized(const std::string& text) {
    std::string out;
    for (const std::string& line : linesOf(text)) out += line + '\n';
    return out;
  }

  // The picture with the cells of `chain` marked '*' (start and goal keep their letters).
  std::string draw(const std::vector<Cell*>& chain) const {
    std::vector<std::string> out = rows;
    for (const Cell* cell : chain) {
      char& mark = out[cell->row()][cell->column()];
      if (mark != 'S' && mark != 'G') mark = '*';
    }
    std::string text;
    for (const std::string& line : out) text += line + '\n';
    return text;
  }

  std::vector<std::string> rows;
  std::unique_ptr<AStarMapVO> grid;
  myPoint start;
  myPoint goal;
};

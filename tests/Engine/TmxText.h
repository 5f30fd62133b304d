#pragma once

#include <string>
#include <utility>
#include <vector>

// A small TMX map as text, drawn as ASCII: each layer is rows of characters, '.' an empty cell
// and 'a', 'b', ... the first, second ... picture of `pictures` (one collection tileset, CSV
// data). A layer name starting with '-' is written hidden.
inline std::string TmxText(
    const std::vector<std::string>& pictures,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& layers) {
  const std::size_t height = layers.empty() ? 0 : layers.front().second.size();
  const std::size_t width = height == 0 ? 0 : layers.front().second.front().size();
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" "
      "orientation=\"orthogonal\" width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(height) +
      "\" tilewidth=\"32\" tileheight=\"32\">\n <tileset firstgid=\"1\" "
      "name=\"objects\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" +
      std::to_string(pictures.size()) + "\">\n";
  for (std::size_t i = 0; i < pictures.size(); ++i)
    text += "  <tile id=\"" + std::to_string(i) + "\"><image source=\"" + pictures[i] +
            "\" width=\"32\" height=\"32\"/></tile>\n";
  text += " </tileset>\n";
  for (const auto& [name, rows] : layers) {
    const bool hidden = !name.empty() && name[0] == '-';
    text += " <layer name=\"" + (hidden ? name.substr(1) : name) + "\" width=\"" +
            std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"" +
            (hidden ? " visible=\"0\"" : "") + ">\n  <data encoding=\"csv\">";
    std::string cells;
    for (const std::string& row : rows)
      for (char c : row)
        cells += (cells.empty() ? "" : ",") + std::to_string(c == '.' ? 0 : c - 'a' + 1);
    text += cells + "</data>\n </layer>\n";
  }
  return text + "</map>\n";
}

/*
 * Turns the text of a map into a Description: each line is cut into words, the first word picks
 * the field or list to fill, and the rows between grid and end are taken as they stand. The
 * helpers throw without knowing where they are; Parse catches that and puts the map's name and
 * line number in front. Size and grid are compared only after the last line, so their order in the
 * text is free.
 */
#include "Description.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// std::stoi stops at the first character it cannot use, so the length read is compared with the
// whole: 12x reads 2 of 3 characters and is refused.
int toInt(const std::string& text) {
  size_t used = 0;
  const int value = std::stoi(text, &used);
  if (used != text.size()) throw std::invalid_argument("not a number: " + text);
  return value;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The count includes the keyword itself, and w must hold at least that one word, as the message
// quotes it.
void need(const std::vector<std::string>& w, size_t count) {
  if (w.size() < count) throw std::invalid_argument("'" + w[0] + "' needs more values");
}

Description::Base parseBase(const std::vector<std::string>& w) {
  need(w, 5);
  Description::Base base{w[1], w[2], toInt(w[3]), toInt(w[4]), {}};
  for (size_t i = 5; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    if (eq == std::string::npos) throw std::invalid_argument("option without '=': " + w[i]);
    // Only the first '=' splits, and a key given twice keeps its last value.
    base.options[w[i].substr(0, eq)] = w[i].substr(eq + 1);
  }
  return base;
}

// A unit has folder and name before its numbers: in 'unit units peas 10 12 3' they begin at word
// 3, giving column 10, row 12, count 3; in 'mine 10 12' they begin at word 1 and count stays 1.
Description::Item parseItem(const std::vector<std::string>& w) {
  Description::Item item;
  item.what = w[0];
  size_t at = 1;
  if (item.what == "unit") {
    need(w, 5);
    item.folder = w[1];
    item.name = w[2];
    at = 3;
  }
  need(w, at + 2);
  item.col = toInt(w[at]);
  item.row = toInt(w[at + 1]);
  if (w.size() > at + 2) item.count = toInt(w[at + 2]);
  return item;
}

void parseLine(Description& d, const std::vector<std::string>& w) {
  static const std::set<std::string> kItems{"unit", "mine",  "oil",  "tree",
                                            "wood", "start", "zone", "site"};
  const std::string& key = w[0];
  if (key == "size") {
    need(w, 3);
    d.width = toInt(w[1]);
    d.height = toInt(w[2]);
  } else if (key == "seed") {
    need(w, 2);
    d.seed = static_cast<unsigned>(toInt(w[1]));
  } else if (key == "look") {
    need(w, 2);
    d.look = w[1];
  } else if (key == "type") {
    need(w, 3);
    d.campaign = w[1];
    d.gameType = toInt(w[2]);
  } else if (key == "mirror") {
    need(w, 2);
    d.mirror = w[1];
  } else if (key == "background") {
    need(w, 2);
    d.background = w[1];
  } else if (key == "alliance") {
    d.alliance = true;
  } else if (key == "lakes" || key == "rocks" || key == "woods") {
    need(w, 3);
    d.features.push_back({key, "", {toInt(w[1]), toInt(w[2])}});
  } else if (key == "river") {
    need(w, 5);
    d.features.push_back({key, w[1], {toInt(w[2]), toInt(w[3]), toInt(w[4])}});
  } else if (key == "sea") {
    need(w, 3);
    d.features.push_back({key, w[1], {toInt(w[2])}});
  } else if (key == "base") {
    d.bases.push_back(parseBase(w));
  } else if (kItems.count(key)) {
    d.items.push_back(parseItem(w));
  } else {
    throw std::invalid_argument("unknown line '" + key + "'");
  }
}

}  // namespace

// An option is read as a number only here, after Parse, so a bad one throws without a line number.
int Description::Base::number(const std::string& key, int fallback) const {
  const auto found = options.find(key);
  return found == options.end() ? fallback : toInt(found->second);
}

Description Description::Parse(std::istream& in, const std::string& name) {
  Description d;
  d.name = name;
  int lineNumber = 0;
  bool inGrid = false;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    try {
      // Inside the grid '#' starts no comment and a blank line counts as a row.
      if (inGrid) {
        if (line == "end")
          inGrid = false;
        else
          d.grid.push_back(line);
        continue;
      }
      const std::vector<std::string> w = words(line);
      if (w.empty()) continue;
      if (w[0] == "grid")
        inGrid = true;
      else
        parseLine(d, w);
    } catch (const std::exception& e) {
      throw std::runtime_error(name + ".map:" + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  if (d.width < 16 || d.height < 16 || d.width > 1024 || d.height > 1024)
    throw std::runtime_error(name + ".map: size must be 16 to 1024 cells each way");
  if (!d.grid.empty() && static_cast<int>(d.grid.size()) != d.height)
    throw std::runtime_error(name + ".map: the grid has not 'size' rows");
  for (const std::string& row : d.grid)
    if (static_cast<int>(row.size()) != d.width)
      throw std::runtime_error(name + ".map: a grid row has not 'size' columns");
  return d;
}

#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

// One map as written in a .map file: its size and look, the terrain features the generator
// draws from the seed (or a hand-drawn grid), the bases laid out around their anchors and the
// single objects placed by hand.
struct Description {
  // lakes, rocks, woods (count, radius), river (v|h, position, width, fords), sea (side, width).
  struct Feature {
    std::string what;
    std::string direction;
    std::vector<int> numbers;
  };
  // A side's camp: castle, barracks, workers, army, mines, trees and build sites found room for
  // near the anchor cell.
  struct Base {
    std::string folder;
    std::string faction;
    int col = 0;
    int row = 0;
    std::map<std::string, std::string> options;

    int number(const std::string& key, int fallback) const;
  };
  // A single object ("unit"), or mine, oil, tree, wood (a clump of trees), start, zone, site; (col,
  // row) is the top-left cell of what it covers.
  struct Item {
    std::string what;
    std::string folder;
    std::string name;
    int col = 0;
    int row = 0;
    int count = 1;
  };

  std::string name;
  int width = 0;
  int height = 0;
  unsigned seed = 1;
  std::string look = "grass";
  std::string campaign;
  int gameType = -1;
  // none, x (left half copied to the right), y (top to bottom), xy (four quarters).
  std::string mirror = "none";
  bool alliance = false;
  // The atlas picture that scrolls under the map (its layer "anim1"); empty for none.
  std::string background;
  std::vector<Feature> features;
  std::vector<std::string> grid;
  std::vector<Base> bases;
  std::vector<Item> items;

  // Throws with the line number on a line it cannot read.
  static Description Parse(std::istream& in, const std::string& name);
};

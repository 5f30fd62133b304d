#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Description.h"
#include "Kinds.h"
#include "Sea.h"
#include "Terrain.h"

// One tile of an object or marker layer: the tile name ("units2/ncastle", "system/start") in
// the cell the loader reads it from.
struct Placement {
  std::string layer;
  std::string tile;
  int col;
  int row;
};

// Lays the description's camps and objects out on the terrain: finds room for each, keeps the
// marker cells free, mirrors what a fair map needs mirrored, cuts fords so that every camp,
// mine and start slot is reachable on land, and checks what the game type needs. Everything on
// the water goes on one sea, the largest body of water: oil patches and ships on it, and
// shipyards where their ships get out onto it; no ford may cut that sea apart.
class Layout {
 public:
  Layout(const Description& description, Terrain& terrain);

  const std::vector<Placement>& placements() const { return placements_; }

  // Where an object's tile lies: in the cell below its bottom-left corner, at its top-left
  // corner, or in its own single cell.
  enum class Marker { Below, TopLeft, Own };
  struct Shape {
    int width;
    int height;
    Kind::Surface surface;
    bool solid;
    Marker marker;
    std::string_view name = {};
  };
  // The cells an object (or the room a marker keeps) covers; throws for an unknown name.
  static Shape ShapeOf(const std::string& name);

 private:
  struct Placed {
    std::string layer;
    std::string folder;
    std::string name;
    Shape shape;
    int col;
    int row;
  };
  using Cell = std::pair<int, int>;
  // The cheapest ways from the origin: a cost and a step back per cell.
  struct Ways {
    std::vector<int64_t> cost;
    std::vector<int> back;
  };
  // A cell a ford turned from water or rock into land, and what it was.
  struct Cut {
    int col;
    int row;
    Terrain::Cell was;
  };

  static Cell MarkerOf(const Shape& shape, int col, int row);

  bool fits(const Shape& shape, int col, int row, int margin) const;
  bool surfaceHolds(const Shape& shape, int col, int row) const;
  bool onTheSea(int col, int row) const;
  bool harbourHolds(const Shape& shape, int col, int row) const;
  std::optional<Cell> findSpot(const Shape& shape, int col, int row, int margin) const;
  void put(const std::string& layer, const std::string& folder, const std::string& name, int col,
           int row);
  void placeNear(const std::string& layer, const std::string& folder, const std::string& name,
                 int col, int row, int margin);
  void placeBase(const Description::Base& base);
  void placeWood(int col, int row, int trees);
  void placeItem(const Description::Item& item);
  void placeTrees();
  void mirror();
  void connect();
  bool passable(int col, int row) const;
  Ways cheapestWays(Cell from, const std::set<int>& closed) const;
  // The cells from which an object counts as reached on land.
  std::vector<Cell> goalsOf(const Placed& placed) const;
  std::optional<int> cheapestGoal(const Ways& ways, const std::vector<Cell>& goals) const;
  void link(const Placed& placed, const Ways& ways, Cell from);
  // Turns the way back from a cell into land unless that splits the sea; the water cells of a
  // way refused are added to `refused`.
  bool cutKeepsTheSea(const Ways& ways, int at, std::set<int>& refused);
  std::vector<Cut> cut(const Ways& ways, int at);
  // What breaks the rule of one sea, one line per fault; none when the rule holds.
  std::vector<std::string> seaFaults() const;
  void check() const;
  void addMarkers();

  bool blocked(int col, int row) const { return blocked_[index(col, row)]; }
  bool solid(int col, int row) const { return solid_[index(col, row)]; }
  size_t index(int col, int row) const { return static_cast<size_t>(row) * terrain_.width() + col; }
  std::string playerFolder() const;
  std::vector<std::string> computerFolders() const;
  std::optional<Cell> origin() const;

  const Description& description_;
  Terrain& terrain_;
  std::vector<bool> blocked_;
  std::vector<bool> solid_;
  Sea sea_;
  // The body of `sea_` that everything on the water goes on; `sea_` follows the fords, this
  // number only the placing.
  int seaBody_;
  std::vector<Placed> placed_;
  std::vector<Placement> placements_;
};

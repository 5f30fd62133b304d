/*
 * Places the objects of a description on the terrain, cuts fords so that those on land can be
 * walked to, and turns the result into tile placements, all from the constructor. placed_ records
 * each object; blocked_ marks cells that take no further object and solid_ the cells nobody walks
 * through. Searches move outward from the wanted cell, so earlier objects get the nearer places.
 * sea_ is a picture of the terrain's water and has to be built anew when a ford changes it.
 */
#include "Layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Harbour.h"

namespace {

const std::set<std::string> kCastles{"castl", "ncastle"};
const std::set<std::string> kBarracks{"barrack", "nbarracks"};
const std::set<std::string> kWorkers{"peas", "nworker"};

// Cost of cutting a ford through one cell of water or rock, against 1 for open land: dear
// enough that a ford is cut only where no way on land exists.
constexpr int64_t kFordCost = 20000;

std::string cellText(int col, int row) {
  return std::to_string(col) + "," + std::to_string(row);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
  return out;
}

std::vector<std::pair<std::string, int>> counts(const std::string& list) {
  std::vector<std::pair<std::string, int>> out;
  std::istringstream in(list);
  for (std::string entry; std::getline(in, entry, ',');) {
    const size_t star = entry.find('*');
    if (star == std::string::npos)
      out.emplace_back(entry, 1);
    else
      out.emplace_back(entry.substr(0, star), std::stoi(entry.substr(star + 1)));
  }
  return out;
}

}  // namespace

// solid_ takes its size from blocked_ and seaBody_ its value from sea_, so the class must declare
// blocked_ and sea_ ahead of them. The calls build on each other: mirror copies what stands so
// far, placeTrees follows so that mirrored trees become objects once, and addMarkers comes last
// because connect may turn water into land.
Layout::Layout(const Description& description, Terrain& terrain)
    : description_(description),
      terrain_(terrain),
      blocked_(static_cast<size_t>(terrain.width()) * terrain.height(), false),
      solid_(blocked_.size(), false),
      sea_(terrain),
      seaBody_(sea_.largest()) {
  for (const Description::Base& base : description.bases) placeBase(base);
  for (const Description::Item& item : description.items) placeItem(item);
  mirror();
  placeTrees();
  connect();
  check();
  addMarkers();
}

// The first names bypass the kind table. tiberium has a row there too, but must be caught here to
// get its own cell as marker instead of the one below.
Layout::Shape Layout::ShapeOf(const std::string& name) {
  if (name == "start") return {6, 7, Kind::Surface::Land, true, Marker::Below};
  if (name == "zone1") return {1, 1, Kind::Surface::Land, false, Marker::Own};
  if (name == "buildingPlace") return {8, 8, Kind::Surface::Land, false, Marker::TopLeft};
  if (name == "tiberium") return {1, 1, Kind::Surface::Land, false, Marker::Own};
  const Kind& kind = Kinds::Of(name);
  return {kind.width, kind.height, kind.surface, kind.building, Marker::Below, kind.name};
}

// An object with the marker Below is recorded by the cell under its left column: a castl with its
// top left at 10,20 is 7 high, so its marker is 10,27.
Layout::Cell Layout::MarkerOf(const Shape& shape, int col, int row) {
  return shape.marker == Marker::Below ? Cell{col, row + shape.height} : Cell{col, row};
}

bool Layout::surfaceHolds(const Shape& shape, int col, int row) const {
  if (shape.surface == Kind::Surface::Water) return onTheSea(col, row);
  return terrain_.land(col, row) && !terrain_.tree(col, row);
}

// Body 0 stands for land, so without the first test a map with no sea would take land for it.
// seaBody_ is fixed in the constructor while connect may rebuild sea_, so rely on this only while
// objects are being placed.
bool Layout::onTheSea(int col, int row) const {
  return seaBody_ > 0 && sea_.body(col, row) == seaBody_;
}

// The ships of the shipyard get out onto the sea, on the side its water search looks at.
bool Layout::harbourHolds(const Shape& shape, int col, int row) const {
  const auto [mc, mr] = MarkerOf(shape, col, row);
  const Harbour::Launch launch = Harbour::Of(shape.name, mc, mr, sea_);
  // A launch with a fault has an empty water list, which all_of would accept, so the fault is
  // asked first.
  return launch.fault.empty() &&
         std::all_of(launch.water.begin(), launch.water.end(),
                     [&](const Cell& c) { return onTheSea(c.first, c.second); });
}

// Tests the footprint, then the band around it, then the marker. margin is the number of cells to
// keep clear of solid objects; units and trees may stand closer.
bool Layout::fits(const Shape& shape, int col, int row, int margin) const {
  bool coast = false;
  for (int r = row; r < row + shape.height; ++r)
    for (int c = col; c < col + shape.width; ++c)
      if (!terrain_.inside(c, r) || terrain_.onRing(c, r) || blocked(c, r) ||
          !surfaceHolds(shape, c, r))
        return false;
  // The band is at least one cell wide even at margin 0, as the sea beside a shipyard must be
  // seen; cells beyond the margin count only for that. A 5 by 5 object at 10,10 with margin 1
  // looks at columns 9 to 15.
  for (int r = row - std::max(margin, 1); r < row + shape.height + std::max(margin, 1); ++r)
    for (int c = col - std::max(margin, 1); c < col + shape.width + std::max(margin, 1); ++c) {
      if (!terrain_.inside(c, r)) continue;
      const bool ring = r < row - margin || r >= row + shape.height + margin || c < col - margin ||
                        c >= col + shape.width + margin;
      if (!ring && solid(c, r)) return false;
      coast = coast || onTheSea(c, r);
    }
  if (shape.surface == Kind::Surface::Coast && (!coast || !harbourHolds(shape, col, row)))
    return false;
  const auto [mc, mr] = MarkerOf(shape, col, row);
  if (!terrain_.inside(mc, mr) || terrain_.onRing(mc, mr)) return false;
  // A marker below lies outside the footprint and has not been tested for these yet. On land it
  // must be walkable, since link takes it as the goal for all but shipyards.
  if (shape.marker == Marker::Below) {
    if (blocked(mc, mr)) return false;
    if (shape.surface != Kind::Surface::Water && (!terrain_.land(mc, mr) || solid(mc, mr)))
      return false;
  }
  return true;
}

// Takes the given cell as the object's middle and tries squares of growing distance d around it,
// so the first fit is a nearest one; within a square upper rows win, then left columns. A castl
// wanted at 20,20 is first tried with its top left at 17,17.
std::optional<Layout::Cell> Layout::findSpot(const Shape& shape, int col, int row,
                                             int margin) const {
  const int reach = std::max(terrain_.width(), terrain_.height());
  for (int d = 0; d <= reach; ++d)
    for (int r = row - d; r <= row + d; ++r)
      for (int c = col - d; c <= col + d; ++c) {
        if (std::max(std::abs(c - col), std::abs(r - row)) != d) continue;
        const int left = c - shape.width / 2, top = r - shape.height / 2;
        if (fits(shape, left, top, margin)) return Cell{left, top};
      }
  return std::nullopt;
}

// Tests nothing itself: the caller must have found that the object fits, as the cells are marked
// without a look at bounds or earlier objects.
void Layout::put(const std::string& layer, const std::string& folder, const std::string& name,
                 int col, int row) {
  const Shape shape = ShapeOf(name);
  for (int r = row; r < row + shape.height; ++r)
    for (int c = col; c < col + shape.width; ++c) {
      blocked_[index(c, r)] = true;
      if (shape.solid) solid_[index(c, r)] = true;
    }
  const auto [mc, mr] = MarkerOf(shape, col, row);
  // Taken but not solid, so nothing else is put on the marker while walkers can still reach it.
  blocked_[index(mc, mr)] = true;
  placed_.push_back({layer, folder, name, shape, col, row});
}

void Layout::placeNear(const std::string& layer, const std::string& folder, const std::string& name,
                       int col, int row, int margin) {
  const Shape shape = ShapeOf(name);
  const auto spot = findSpot(shape, col, row, margin);
  if (!spot) {
    const bool onWater = shape.surface != Kind::Surface::Land;
    throw std::runtime_error(
        "no room for " + name + " near " + cellText(col, row) +
        (onWater ? " on the sea, the largest body of water (" +
                       std::to_string(sea_.size(seaBody_)) + " cells)" +
                       (shape.surface == Kind::Surface::Coast ? ", where its ships get out" : "")
                 : ""));
  }
  put(layer, folder, name, spot->first, spot->second);
}

// Cells where column plus row divides by 4 stay bare. That spares 6 or 7 of the 25 cells, leaving
// at least 18, the number the callers ask for. The trees go into the terrain only, which keeps
// later land objects off them; placeTrees makes objects of them after the mirroring.
void Layout::placeWood(int col, int row, int trees) {
  const Shape clump{5, 5, Kind::Surface::Land, false, Marker::Own};
  const auto spot = findSpot(clump, col, row, 1);
  if (!spot) throw std::runtime_error("no room for a wood");
  int planted = 0;
  for (int r = spot->second; r < spot->second + clump.height; ++r)
    for (int c = spot->first; c < spot->first + clump.width; ++c)
      if (planted < trees && (c + r) % 4 != 0) {
        terrain_.setTree(c, r, true);
        ++planted;
      }
}

// The order is a ranking: the castle gets the nearest room and the build sites what is left. An
// option of 0 leaves its objects out.
void Layout::placeBase(const Description::Base& base) {
  const std::string& f = base.faction;
  const int c = base.col, r = base.row;
  auto building = [&](const std::string& role, int fallback) {
    for (int n = base.number(role, fallback); n > 0; --n)
      placeNear("buildings", base.folder, Kinds::NameFor(f, role), c, r, 1);
  };
  building("castle", 1);
  building("barracks", 1);
  building("farm", 0);
  building("sawmill", 0);
  building("blacksmith", 0);
  building("tower", 0);
  building("shipyard", 0);
  for (int n = base.number("mines", 1); n > 0; --n)
    placeNear("nature", "units3", "gminer", c, r, 1);
  for (int n = base.number("workers", 3); n > 0; --n)
    placeNear("units", base.folder, Kinds::NameFor(f, "worker"), c, r + 5, 0);
  for (const auto& [name, count] :
       counts(base.options.count("army") ? base.options.at("army") : ""))
    for (int n = 0; n < count; ++n) placeNear("units", base.folder, name, c, r + 6, 0);
  for (const auto& [name, count] :
       counts(base.options.count("fleet") ? base.options.at("fleet") : ""))
    for (int n = 0; n < count; ++n) placeNear("units", base.folder, name, c, r, 0);
  for (int n = base.number("oil", 0); n > 0; --n) placeNear("nature", "units3", "oil", c, r, 0);
  for (int n = base.number("woods", 1); n > 0; --n) placeWood(c, r, 18);
  for (int n = base.number("sites", 0); n > 0; --n)
    placeNear("skirmish", "", "buildingPlace", c, r, 0);
}

void Layout::placeItem(const Description::Item& item) {
  if (item.what == "unit") {
    const bool building = ShapeOf(item.name).solid;
    for (int n = 0; n < item.count; ++n)
      placeNear(building ? "buildings" : "units", item.folder, item.name, item.col, item.row,
                building ? 1 : 0);
    return;
  }
  struct Target {
    const char* what;
    const char* layer;
    const char* folder;
    const char* name;
    int margin;
  };
  // A word the parser admits through kItems but that has neither a row nor a branch here would
  // place nothing and raise no error.
  static const Target kTargets[] = {
      {"mine", "nature", "units3", "gminer", 1},
      {"oil", "nature", "units3", "oil", 0},
      {"tree", "nature", "units3", "tiberium", 0},
      {"start", "box", "", "start", 1},
      {"zone", "box", "", "zone1", 0},
      {"site", "skirmish", "", "buildingPlace", 0},
  };
  if (item.what == "wood") {
    for (int n = 0; n < item.count; ++n) placeWood(item.col, item.row, 18);
    return;
  }
  for (const Target& t : kTargets)
    if (item.what == t.what)
      for (int n = 0; n < item.count; ++n)
        placeNear(t.layer, t.folder, t.name, item.col, item.row, t.margin);
}

void Layout::mirror() {
  const std::string& m = description_.mirror;
  std::vector<std::pair<bool, bool>> flips;
  if (m == "x" || m == "xy") flips.emplace_back(true, false);
  if (m == "y" || m == "xy") flips.emplace_back(false, true);
  if (m == "xy") flips.emplace_back(true, true);
  const int w = terrain_.width(), h = terrain_.height();
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const bool acrossColumns = m == "x" || m == "xy";
      const bool acrossRows = m == "y" || m == "xy";
      // The first half is the source and is not written, so copying in place loses nothing. At
      // width 9 column 5 takes column 3, and the middle column 4 stays.
      const int sc = acrossColumns && col >= (w + 1) / 2 ? w - 1 - col : col;
      const int sr = acrossRows && row >= (h + 1) / 2 ? h - 1 - row : row;
      if (sc != col || sr != row) terrain_.setTree(col, row, terrain_.tree(sc, sr));
    }
  // put appends to placed_, so the loop runs over a copy; otherwise copies would be copied again
  // and growth of the vector would spoil the references.
  const std::vector<Placed> originals = placed_;
  for (const auto& [flipColumns, flipRows] : flips)
    for (const Placed& p : originals) {
      // The width comes off as well because col is the left edge: on 64 columns a castl at 10,
      // covering 10 to 15, lands at 64 - 10 - 6 = 48, covering 48 to 53.
      const int col = flipColumns ? w - p.col - p.shape.width : p.col;
      const int row = flipRows ? h - p.row - p.shape.height : p.row;
      // A copy that does not fit its exact place moves nearby, except a start slot. Flipping rows
      // can cause this, as the marker stays below the object.
      if (fits(p.shape, col, row, 0))
        put(p.layer, p.folder, p.name, col, row);
      else if (p.name == "start")
        throw std::runtime_error("the mirrored start slot does not fit");
      else
        placeNear(p.layer, p.folder, p.name, col, row, 0);
    }
}

void Layout::placeTrees() {
  for (int row = 1; row < terrain_.height() - 1; ++row)
    for (int col = 1; col < terrain_.width() - 1; ++col)
      if (terrain_.tree(col, row) && !blocked(col, row) && terrain_.land(col, row))
        put("nature", "units3", "tiberium", col, row);
}

// The walk begins at the player's castle, else at a computer side's, else at a start slot. The
// marker is returned because the cells of the object itself are solid.
std::optional<Layout::Cell> Layout::origin() const {
  const std::string player = playerFolder();
  std::vector<std::string> folders{player};
  for (const std::string& folder : computerFolders()) folders.push_back(folder);
  for (const std::string& folder : folders)
    for (const Placed& p : placed_)
      if (p.folder == folder && kCastles.count(p.name)) return MarkerOf(p.shape, p.col, p.row);
  for (const Placed& p : placed_)
    if (p.name == "start") return MarkerOf(p.shape, p.col, p.row);
  return std::nullopt;
}

void Layout::connect() {
  const auto from = origin();
  if (!from) throw std::runtime_error("the map has no castle or start slot to walk from");
  // Faults of the sea must be ruled out before any ford is cut, because cutKeepsTheSea blames
  // whatever seaFaults reports on its own cuts.
  if (const auto faults = seaFaults(); !faults.empty()) throw std::runtime_error(joined(faults));
  // One search serves all objects. Fords only add land, so its ways stay open after later cuts,
  // though a cheaper one may exist by then.
  const Ways ways = cheapestWays(*from, {});
  for (const Placed& p : placed_) {
    if (p.shape.surface == Kind::Surface::Water || p.name == "tiberium") continue;
    link(p, ways, *from);
  }
}

// A taken cell on land may be walked over if it is not solid. A taken cell of water or rock is
// closed, so no ford is cut under a ship or an oil patch.
bool Layout::passable(int c, int r) const {
  return terrain_.inside(c, r) && !terrain_.onRing(c, r) && !solid(c, r) &&
         !(blocked(c, r) && !terrain_.land(c, r));
}

// Water and rock are dear, so fords stay short; closed cells are not crossed at all.
Layout::Ways Layout::cheapestWays(Cell from, const std::set<int>& closed) const {
  // Dijkstra's search from one cell over its four neighbours. back holds the cell each one was
  // reached from, or -1 for the start and for cells never reached, whose cost stays kNever.
  const int w = terrain_.width(), h = terrain_.height();
  constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
  Ways ways{std::vector<int64_t>(static_cast<size_t>(w) * h, kNever),
            std::vector<int>(static_cast<size_t>(w) * h, -1)};
  using Entry = std::pair<int64_t, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  ways.cost[index(from.first, from.second)] = 0;
  open.emplace(0, static_cast<int>(index(from.first, from.second)));
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!open.empty()) {
    const auto [k, at] = open.top();
    open.pop();
    if (k != ways.cost[at]) continue;
    for (const auto& s : steps) {
      const int c = at % w + s[0], r = at / w + s[1];
      if (!passable(c, r) || closed.count(static_cast<int>(index(c, r)))) continue;
      // One cell of water weighs as much as 20000 steps on land. On a 1024 by 1024 map the bound
      // is 1048576 cells times 20000, about 21 billion, which 32 bits would not hold.
      const int64_t next = k + (terrain_.land(c, r) ? 1 : kFordCost);
      if (next < ways.cost[index(c, r)]) {
        ways.cost[index(c, r)] = next;
        ways.back[index(c, r)] = at;
        open.emplace(next, static_cast<int>(index(c, r)));
      }
    }
  }
  return ways;
}

// A shipyard counts as reached from any land beside it: its tile's cell may lie between its
// walls and the water.
std::vector<Layout::Cell> Layout::goalsOf(const Placed& p) const {
  if (!Harbour::IsShipyard(p.name)) return {MarkerOf(p.shape, p.col, p.row)};
  std::vector<Cell> around;
  // The four sides without the corners: a 6 by 5 shipyard has 22 such cells. The filter below may
  // leave none, and link then throws.
  for (int c = p.col; c < p.col + p.shape.width; ++c) {
    around.emplace_back(c, p.row - 1);
    around.emplace_back(c, p.row + p.shape.height);
  }
  for (int r = p.row; r < p.row + p.shape.height; ++r) {
    around.emplace_back(p.col - 1, r);
    around.emplace_back(p.col + p.shape.width, r);
  }
  std::vector<Cell> goals;
  for (const auto& [c, r] : around)
    if (passable(c, r) && terrain_.land(c, r)) goals.emplace_back(c, r);
  return goals;
}

std::optional<int> Layout::cheapestGoal(const Ways& ways, const std::vector<Cell>& goals) const {
  std::optional<int> best;
  for (const auto& [c, r] : goals) {
    const int at = static_cast<int>(index(c, r));
    if (ways.cost[at] == std::numeric_limits<int64_t>::max()) continue;
    if (!best || ways.cost[at] < ways.cost[*best]) best = at;
  }
  return best;
}

// A ford that would cut the sea apart is refused and a way round its water is looked for, on the
// land as it stands by then.
void Layout::link(const Placed& p, const Ways& ways, Cell from) {
  const auto [mc, mr] = MarkerOf(p.shape, p.col, p.row);
  const std::vector<Cell> goals = goalsOf(p);
  std::optional<int> goal = cheapestGoal(ways, goals);
  if (!goal)
    throw std::runtime_error(p.name + " at " + cellText(mc, mr) + " cannot be reached at all");
  std::set<int> refused;
  if (cutKeepsTheSea(ways, *goal, refused)) return;
  // Another round is worth it only if the last one added to refused: with 3 cells refused, tried
  // becomes 3 and the loop goes on only when a failed cut brings more. The set cannot outgrow the
  // map, so the loop ends.
  for (size_t tried = 0; tried < refused.size();) {
    tried = refused.size();
    const Ways round = cheapestWays(from, refused);
    goal = cheapestGoal(round, goals);
    if (goal && cutKeepsTheSea(round, *goal, refused)) return;
    if (!goal) break;
  }
  throw std::runtime_error(p.name + " at " + cellText(mc, mr) +
                           " cannot be reached on land without cutting the sea apart");
}

bool Layout::cutKeepsTheSea(const Ways& ways, int goal, std::set<int>& refused) {
  const std::vector<Cut> cuts = cut(ways, goal);
  if (cuts.empty()) return true;
  sea_ = Sea(terrain_);
  if (seaFaults().empty()) return true;
  // The cuts are taken back and sea_ is rebuilt to match. Only water cells are refused, since
  // filling rock does not divide the sea.
  for (const Cut& c : cuts) {
    terrain_.set(c.col, c.row, c.was);
    if (c.was == Terrain::Cell::Water) refused.insert(static_cast<int>(index(c.col, c.row)));
  }
  sea_ = Sea(terrain_);
  return false;
}

// Follows back from the goal to the start and turns each untaken cell that is not land into Dirt,
// along with its mirrored cells so that the map stays symmetrical. The former cells are returned
// for undoing; an empty list means the way was open already.
std::vector<Layout::Cut> Layout::cut(const Ways& ways, int goal) {
  const int w = terrain_.width(), h = terrain_.height();
  const std::string& m = description_.mirror;
  std::vector<Cut> cuts;
  auto carve = [&](int c, int r) {
    for (int fc = 0; fc < 2; ++fc)
      for (int fr = 0; fr < 2; ++fr) {
        if ((fc && m != "x" && m != "xy") || (fr && m != "y" && m != "xy")) continue;
        const int cc = fc ? w - 1 - c : c, rr = fr ? h - 1 - r : r;
        if (!terrain_.land(cc, rr) && !blocked(cc, rr)) {
          cuts.push_back({cc, rr, terrain_.at(cc, rr)});
          terrain_.set(cc, rr, Terrain::Cell::Dirt);
        }
      }
  };
  for (int at = goal; at >= 0; at = ways.back[at]) carve(at % w, at / w);
  return cuts;
}

// Every oil patch and ship lies on one body of water with the water every shipyard lets its
// ships out on.
std::vector<std::string> Layout::seaFaults() const {
  std::vector<std::string> faults;
  std::map<int, std::vector<std::string>> bodies;
  // An object covers several cells but is named once per body. The text before ' on ' is compared
  // with the last entry: 'oil at 5,9 on 5,6' is noted and 'oil at 5,9 on 6,6' is then dropped.
  auto note = [&](int body, const std::string& what) {
    std::vector<std::string>& users = bodies[body];
    if (users.empty() || users.back().rfind(what.substr(0, what.find(" on ")), 0) != 0)
      users.push_back(what);
  };
  for (const Placed& p : placed_) {
    const auto [mc, mr] = MarkerOf(p.shape, p.col, p.row);
    const std::string name = p.name + " at " + cellText(mc, mr);
    if (p.shape.surface == Kind::Surface::Water) {
      for (int r = p.row; r < p.row + p.shape.height; ++r)
        for (int c = p.col; c < p.col + p.shape.width; ++c)
          note(sea_.body(c, r), name + " on " + cellText(c, r));
    } else if (Harbour::IsShipyard(p.name)) {
      const Harbour::Launch launch = Harbour::Of(p.name, mc, mr, sea_);
      if (!launch.fault.empty()) faults.push_back(name + " " + launch.fault);
      for (const auto& [c, r] : launch.water) note(sea_.body(c, r), name + " on " + cellText(c, r));
    }
  }
  // One body is right, and so is none when nothing needs water; body 0 is land, so a user noted
  // there is a fault even alone.
  if (bodies.size() < 2 && !bodies.count(0)) return faults;
  std::string split = "the water is not one sea:";
  for (const auto& [body, users] : bodies) {
    split += body == 0 ? " on land:" : " a body of " + std::to_string(sea_.size(body)) + " cells:";
    for (const std::string& user : users) split += " " + user + ",";
    split.back() = ';';
  }
  split.pop_back();
  faults.push_back(split);
  return faults;
}

std::string Layout::playerFolder() const {
  if (description_.campaign == "human") return "units";
  if (description_.campaign == "necro") return "units2";
  return "";
}

std::vector<std::string> Layout::computerFolders() const {
  switch (description_.gameType) {
    case 13:
      return {"units2"};
    case 1:
      return {"units1"};
    case 66:
      return {"units2", "units1"};
    default:
      return {};
  }
}

void Layout::check() const {
  if (const auto faults = seaFaults(); !faults.empty()) throw std::runtime_error(joined(faults));
  auto has = [&](const std::string& folder, const std::set<std::string>& names) {
    return std::any_of(placed_.begin(), placed_.end(),
                       [&](const Placed& p) { return p.folder == folder && names.count(p.name); });
  };
  auto any = [&](const std::string& name) { return has("", {name}) || has("units3", {name}); };
  const std::string player = playerFolder();
  if (!player.empty() && !has(player, kCastles))
    throw std::runtime_error("the player has no castle");
  // Mirrored copies count, so one start line with mirror x gives two slots.
  if (description_.gameType == 9 &&
      std::count_if(placed_.begin(), placed_.end(),
                    [](const Placed& p) { return p.name == "start"; }) < 2)
    throw std::runtime_error("a network map needs at least two start slots");
  for (const std::string& folder : computerFolders()) {
    if (!has(folder, kCastles) || !has(folder, kBarracks) || !has(folder, kWorkers))
      throw std::runtime_error("the computer side " + folder +
                               " needs a castle, a barracks and workers");
    if (!any("gminer") || !any("buildingPlace"))
      throw std::runtime_error("the computer sides need gold mines and build sites");
  }
}

void Layout::addMarkers() {
  for (int row = 1; row < terrain_.height() - 1; ++row)
    for (int col = 1; col < terrain_.width() - 1; ++col) {
      const Terrain::Cell cell = terrain_.at(col, row);
      if (cell == Terrain::Cell::Water)
        placements_.push_back({"box", "system/water_rect", col, row});
      if (cell == Terrain::Cell::Rock)
        placements_.push_back({"box", "system/empty_rect", col, row});
      if (cell == Terrain::Cell::Wall)
        placements_.push_back({"box", "system/buildings_rect", col, row});
    }
  for (const Placed& p : placed_) {
    const auto [mc, mr] = MarkerOf(p.shape, p.col, p.row);
    // The tile goes to the marker cell, not the top left: a gminer whose top left is 8,8 is 3 high
    // and is written as units3/gminer at 8,11.
    const std::string tile = (p.folder.empty() ? "system" : p.folder) + "/" + p.name;
    placements_.push_back({p.layer, tile, mc, mr});
  }
  // With alliance set, a single tile goes on the first free land cell, row by row from the top; if
  // no cell is free, nothing is added.
  if (!description_.alliance) return;
  for (int row = 1; row < terrain_.height() - 1; ++row)
    for (int col = 1; col < terrain_.width() - 1; ++col)
      if (terrain_.land(col, row) && !blocked(col, row)) {
        placements_.push_back({"box", "system/allenemyaliaced", col, row});
        return;
      }
}

#include "pathfinding/AStarMapVO.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "Engine/Numbers.h"
#include "Engine/myUnit.h"
#include "platform/Log.h"

namespace {

// Straight runs get a waypoint at least every this many two-cell steps.
constexpr int32_t kLongestRun = 7;

int32_t clampIndex(int32_t value, int32_t size) {
  return std::clamp(value, 0, size - 1);
}

}  // namespace

AStarMapVO::AStarMapVO(int32_t columns, int32_t rows, int32_t cellSize, bool water)
    : mapDX(std::max(columns, 0)),
      mapDY(std::max(rows, 0)),
      cellDX(cellSize),
      cellDY(cellSize),
      sizeTile(cellSize) {
  _wall.isWall = true;
  if (water) return;
  keepCells();
  for (int32_t x = 1; x + 1 < mapDX; ++x) {
    for (int32_t y = 1; y + 1 < mapDY; ++y) getCell(x, y)->isWall = false;
  }
}

void AStarMapVO::keepCells() {
  _aStarNodes = std::vector<Cell>(cellCount());
  for (int32_t x = 0; x < mapDX; ++x) {
    for (int32_t y = 0; y < mapDY; ++y) {
      Cell& cell = *getCell(x, y);
      cell.position = {static_cast<double>(x), static_cast<double>(y)};
      cell.isWall = true;
    }
  }
}

bool AStarMapVO::inside(int32_t column, int32_t row) const {
  return column >= 0 && column < mapDX && row >= 0 && row < mapDY;
}

void AStarMapVO::Occupied(int32_t column, int32_t row, bool wall) {
  if (!inside(column, row)) return;
  if (sharesWall()) {
    if (wall) return;
    keepCells();
  }
  setWall(*getCell(column, row), wall);
}

void AStarMapVO::setWall(Cell& cell, bool wall) {
  if (cell.isWall == wall) return;
  cell.isWall = wall;
  if (_astar) _astar->wallChanged(cell.column(), cell.row());
}

Cell* AStarMapVO::getCell(int32_t column, int32_t row) {
  return const_cast<Cell*>(std::as_const(*this).getCell(column, row));
}

const Cell* AStarMapVO::getCell(int32_t column, int32_t row) const {
  if (!inside(column, row)) return nullptr;
  if (sharesWall()) return &_wall;
  return &_aStarNodes[static_cast<std::size_t>(column) * mapDY + row];
}

bool AStarMapVO::IsOccupied(int32_t column, int32_t row) const {
  const Cell* cell = getCell(column, row);
  return !cell || cell->isWall;
}

std::optional<myPoint> AStarMapVO::FirstEmptyBox(int32_t column, int32_t row) const {
  if (!IsOccupied(column, row)) return myPoint(column, row);
  if (sharesWall()) return std::nullopt;
  // Farther out than that, even the first ring misses the grid.
  if (column < -1 || column > mapDX || row < -1 || row > mapDY) return std::nullopt;
  for (int32_t radius = 1;; ++radius) {
    bool ringInside = false;
    if (auto best = bestOfRing(column, row, radius, ringInside)) return best;
    if (!ringInside) return std::nullopt;
  }
}

// The ring is read as top row, right column, bottom row, left column (corners twice); the
// nearest candidate wins, the first listed on equal distances. Column 0 and row 0 never count.
std::optional<myPoint> AStarMapVO::bestOfRing(int32_t column, int32_t row, int32_t radius,
                                              bool& ringInside) const {
  std::optional<myPoint> best;
  int64_t bestDistance = 0;
  const auto consider = [&](int32_t x, int32_t y) {
    if (!inside(x, y)) return;
    ringInside = true;
    if (x < 1 || y < 1 || getCell(x, y)->isWall) return;
    const int64_t dx = x - column, dy = y - row;
    const int64_t distance = dx * dx + dy * dy;
    if (best && distance >= bestDistance) return;
    best = myPoint(x, y);
    bestDistance = distance;
  };
  const int32_t left = column - radius, right = column + radius;
  const int32_t top = row - radius, bottom = row + radius;
  for (int32_t x = left; x <= right; ++x) consider(x, top);
  for (int32_t y = top; y <= bottom; ++y) consider(right, y);
  for (int32_t x = left; x <= right; ++x) consider(x, bottom);
  for (int32_t y = top; y <= bottom; ++y) consider(left, y);
  return best;
}

// A staircase from the centre row upward: each row above starts one cell further right, the
// right end stays.
void AStarMapVO::AddUnit(const myUnit& unit) {
  if (unit.myTransparent) return;
  const myPoint centre = unit.GetCenterPoint();
  const int32_t xx = centre.tX(), yy = centre.tY();
  const int64_t w = int64_t{unit._DDX} - 2 * int64_t{unit._DX};
  const int64_t h = int64_t{unit._DDY} - 2 * int64_t{unit._DY};
  int32_t n = saturatingInt((w + 16) / 32.0 + 2);
  int32_t k = saturatingInt((h + 16) / 32.0 + 1);
  k = saturatingInt(k / 2.0 + 1);
  int32_t left = saturatingInt(xx - n / 2.0 - 1);
  for (int32_t j = 0; j < k && yy - j > 0; ++j) {
    const int32_t y = yy - j;
    for (int32_t i = 0; i < n; ++i) {
      Occupied(left + i, y);
    }
    if (n > 2) {
      ++left;
      --n;
    }
  }
}

AStarMapVO::Span AStarMapVO::buildingRectangle(const myUnit& unit, int32_t column, int32_t row) {
  Span span{column, column, row, row};
  if (unit._DDX > 50) span.left = column - 1;
  if (unit._DDX > 90) span.right = column + 1;
  if (unit._DDX > 100) span.left = column - 2;
  if (unit._DDY > 64) span.top = row - 1;
  if (unit._DDY > 90) span.bottom = row + 1;
  if (unit._DDY > 100) span.top = row - 2;
  return span;
}

void AStarMapVO::RemoveUnit(const myUnit& unit) {
  if (unit.myTransparent) return;
  const myPoint centre = unit.GetCenterPoint();
  const Span span = buildingRectangle(unit, std::max(centre.tX(), 1), std::max(centre.tY(), 1));
  for (int32_t x = span.left; x <= span.right; ++x) {
    for (int32_t y = span.top; y <= span.bottom; ++y) {
      Occupied(x, y, false);
    }
  }
}

bool AStarMapVO::UnitPlace(const myUnit& unit) const {
  if (unit.myTransparent) return true;
  const myPoint centre = unit.GetCenterPoint();
  const int32_t column = centre.tX(), row = centre.tY();
  if (column < 1 || row < 1 || column >= mapDX || row >= mapDY) return false;
  const Span span = buildingRectangle(unit, column, row);
  for (int32_t x = span.left; x <= span.right; ++x) {
    for (int32_t y = span.top; y <= span.bottom; ++y) {
      if (IsOccupied(x, y)) return false;
    }
  }
  return true;
}

std::optional<std::vector<Node>> AStarMapVO::GetPath(const myPoint& start, const myPoint& goal) {
  if (cellCount() == 0) return std::vector<Node>();
  // Both ends walled in on their four sides.
  if (sharesWall()) return std::nullopt;
  AStar& astar = search();
  Cell* goalCell = getCell(clampIndex(goal.tX(), mapDX), clampIndex(goal.tY(), mapDY));
  if (goalCell->isWall) {
    // Walled in: the search then starts from the wall, whose list holds its free neighbours.
    if (Cell* free = freeOrthogonalNeighbour(goalCell->column(), goalCell->row())) goalCell = free;
  }
  Cell* startCell = getCell(clampIndex(start.tX(), mapDX), clampIndex(start.tY(), mapDY));
  Cell* replacedStart = nullptr;
  if (startCell->isWall) {
    replacedStart = freeOrthogonalNeighbour(startCell->column(), startCell->row());
    if (!replacedStart) return std::nullopt;
    startCell = replacedStart;
  }
  // From the goal to the start, so the chain reads goal first.
  const std::vector<Cell*> chain = astar.search(goalCell, startCell);
  if (chain.size() < 2) return std::vector<Node>();
  std::vector<Node> nodes = waypoints(chain);
  if (replacedStart) nodes.push_back(centre(placeOf(*replacedStart)));
  if (chain.size() == 2) nodes.emplace_back(saturatingInt(start.x), saturatingInt(start.y));
  return nodes;
}

Cell* AStarMapVO::freeOrthogonalNeighbour(int32_t column, int32_t row) {
  constexpr int32_t kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& step : kSteps) {
    Cell* cell = getCell(column + step[0], row + step[1]);
    if (cell && !cell->isWall) return cell;
  }
  return nullptr;
}

void AStarMapVO::PrepareSearch() {
  // A grid of walls has nothing to search; its first free cell brings the search on demand.
  if (sharesWall()) return;
  try {
    search();
  } catch (const std::exception& error) {
    platform::Log::error(std::string("path grid: no search: ") + error.what());
  }
}

AStar& AStarMapVO::search() {
  if (!_astar) _astar = std::make_unique<AStar>(*this);
  return *_astar;
}

// Compares two-cell steps, since `p` trails one cell behind from the second pass on: a bend
// gives a waypoint before it and at it, a straight run one every eight cells.
std::vector<Node> AStarMapVO::waypoints(const std::vector<Cell*>& chain) const {
  std::vector<Node> nodes;
  Place p = placeOf(*chain[0]), here = p;
  const Place second = placeAfter(p, *chain[0], *chain[1]);
  int32_t a = p.column - second.column;
  int32_t b = p.row - second.row;
  int32_t run = 0;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    // `here` is the place of chain[i].
    const Place next = placeAfter(here, *chain[i], *chain[i + 1]);
    const int32_t dx = p.column - next.column;
    const int32_t dy = p.row - next.row;
    ++run;
    if (dx != a || dy != b || run > kLongestRun) {
      run = 0;
      a = dx;
      b = dy;
      nodes.push_back(centre(p));
    }
    p = here;
    here = next;
  }
  return nodes;
}

// From the cell's place in the array, so reading out a long chain does not visit its cells.
AStarMapVO::Place AStarMapVO::placeOf(const Cell& cell) const {
  // 32-bit division, which is quicker; the grid never holds 2^32 cells.
  const auto index = static_cast<uint32_t>(&cell - _aStarNodes.data());
  const auto rows = static_cast<uint32_t>(mapDY);
  return {static_cast<int32_t>(index / rows), static_cast<int32_t>(index % rows)};
}

// Chain cells are neighbours, so the step between their numbers gives the next place without a
// division; grids of fewer than three rows cannot tell a step down from a step right.
AStarMapVO::Place AStarMapVO::placeAfter(const Place& from, const Cell& fromCell,
                                         const Cell& to) const {
  if (mapDY < 3) return placeOf(to);
  const auto step = static_cast<int32_t>(&to - &fromCell);
  const int32_t dx = step > 1 ? 1 : step < -1 ? -1 : 0;
  return {from.column + dx, from.row + step - dx * mapDY};
}

Node AStarMapVO::centre(const Place& place) const {
  return {place.column * cellDX + cellDX / 2, place.row * cellDY + cellDY / 2};
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "pathfinding/AStar.h"
#include "pathfinding/AStarMapVO.h"
#include "pathfinding/Cell.h"
#include "pathfinding/RandomGridCase.h"

namespace {

// The search's rules written out as plainly as possible: its own cells, neighbour lists and a
// heap that swaps, all rebuilt for every search.
class ReferenceSearch {
 public:
  explicit ReferenceSearch(const AStarMapVO& grid) : _grid(grid) {}

  // The chain as (column, row) pairs, from `start` to `end`.
  std::vector<std::pair<int32_t, int32_t>> search(int32_t startX, int32_t startY, int32_t endX,
                                                  int32_t endY) {
    _nodes.assign(static_cast<std::size_t>(_grid.mapDX) * _grid.mapDY, Node{});
    _heap.clear();
    _closed = 0;
    const int start = index(startX, startY), end = index(endX, endY);
    push(start);
    while (!_heap.empty()) {
      const int current = pop();
      if (current == end) return readOut(start, end);
      _nodes[current].closed = true;
      ++_closed;
      for (const int next : neighbours(current)) visit(current, next, endX, endY);
    }
    return {};
  }
  // The cells the last search closed.
  uint64_t closed() const { return _closed; }

 private:
  struct Node {
    uint32_t g = 0, h = 0, f = 0;
    bool visited = false, closed = false;
    int parent = -1;
  };

  int index(int32_t x, int32_t y) const { return x * _grid.mapDY + y; }
  int32_t column(int cell) const { return cell / _grid.mapDY; }
  int32_t row(int cell) const { return cell % _grid.mapDY; }

  std::vector<int> neighbours(int cell) const {
    std::vector<int> list;
    for (const auto& step : AStar::NeighbourSteps) {
      const int32_t x = column(cell) + step[0], y = row(cell) + step[1];
      const Cell* neighbour = _grid.getCell(x, y);
      if (neighbour && !neighbour->isWall) list.push_back(index(x, y));
    }
    return list;
  }

  void visit(int current, int next, int32_t endX, int32_t endY) {
    Node& node = _nodes[next];
    if (node.closed) return;
    const uint32_t cost = _nodes[current].g + 1;
    if (!node.visited) {
      node.visited = true;
      node.parent = current;
      node.g = cost;
      node.h = static_cast<uint32_t>(std::abs(endX - column(next)) + std::abs(endY - row(next)));
      node.f = node.g + node.h;
      push(next);
    } else if (cost < node.g) {
      node.parent = current;
      node.g = cost;
      node.f = node.g + node.h;
      for (std::size_t slot = 0; slot < _heap.size(); ++slot) {
        if (_heap[slot] == next) moveUp(slot);
      }
    }
  }

  double score(std::size_t slot) const { return _nodes[_heap[slot]].f; }

  void push(int cell) {
    _heap.push_back(cell);
    moveUp(_heap.size() - 1);
  }

  void moveUp(std::size_t slot) {
    while (slot > 0 && score(slot) < score((slot + 1) / 2 - 1)) {
      std::swap(_heap[slot], _heap[(slot + 1) / 2 - 1]);
      slot = (slot + 1) / 2 - 1;
    }
  }

  int pop() {
    const int top = _heap.front();
    _heap.front() = _heap.back();
    _heap.pop_back();
    std::size_t slot = 0;
    while (true) {
      const std::size_t first = 2 * slot + 1, second = 2 * slot + 2;
      std::size_t chosen = slot;
      if (first < _heap.size() && score(first) < score(slot)) chosen = first;
      if (second < _heap.size() && score(second) < score(chosen)) chosen = second;
      if (chosen == slot) return top;
      std::swap(_heap[slot], _heap[chosen]);
      slot = chosen;
    }
  }

  std::vector<std::pair<int32_t, int32_t>> readOut(int start, int end) const {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int cell = end;; cell = _nodes[cell].parent) {
      cells.insert(cells.begin(), {column(cell), row(cell)});
      if (cell == start) return cells;
    }
  }

  const AStarMapVO& _grid;
  std::vector<Node> _nodes;
  std::vector<int> _heap;
  uint64_t _closed = 0;
};

std::vector<std::pair<int32_t, int32_t>> placesOf(const std::vector<Cell*>& chain) {
  std::vector<std::pair<int32_t, int32_t>> places;
  for (const Cell* cell : chain) places.emplace_back(cell->column(), cell->row());
  return places;
}

std::unique_ptr<AStarMapVO> copyOf(const AStarMapVO& grid) {
  auto copy = std::make_unique<AStarMapVO>(grid.mapDX, grid.mapDY);
  for (int32_t x = 0; x < grid.mapDX; ++x) {
    for (int32_t y = 0; y < grid.mapDY; ++y) copy->Occupied(x, y, grid.IsOccupied(x, y));
  }
  return copy;
}

myPoint centre(int32_t column, int32_t row) {
  return {column * 32 + 16.0, row * 32 + 16.0};
}

// One test's random source and the grid it walls at the case's share, the outer ring too, which
// a new grid walls, so that grids of two or three rows have room.
struct RandomGrid {
  RandomGrid(const RandomGridCase& c, uint32_t seed) : random(seed), grid(c.columns, c.rows) {
    for (int32_t x = 0; x < c.columns; ++x) {
      for (int32_t y = 0; y < c.rows; ++y) grid.Occupied(x, y, pick(100) < c.percentWalls);
    }
  }
  int32_t pick(int32_t size) {
    return static_cast<int32_t>(random() % static_cast<uint32_t>(size));
  }
  std::mt19937 random;
  AStarMapVO grid;
};

class AStarReferenceTest : public ::testing::TestWithParam<RandomGridCase> {};

// Any cells, walls included, as the search allows: the chain matches the plain rules cell for
// cell. Between the queries walls come and go on a kept grid, whose answers must match those
// of a grid built afresh with the same walls.
TEST_P(AStarReferenceTest, MatchesThePlainRulesCellForCell) {
  const RandomGridCase& c = GetParam();
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    const auto pick = [&](int32_t size) {
      return static_cast<int32_t>(random() % static_cast<uint32_t>(size));
    };
    AStarMapVO kept(c.columns, c.rows);
    for (int32_t x = 1; x < c.columns - 1; ++x) {
      for (int32_t y = 1; y < c.rows - 1; ++y) {
        if (pick(100) < c.percentWalls) kept.Occupied(x, y);
      }
    }
    for (int query = 0; query < 40; ++query) {
      for (int change = pick(12); change > 0; --change) {
        kept.Occupied(pick(c.columns), pick(c.rows), pick(100) < c.percentWalls);
      }
      const int32_t sx = pick(c.columns), sy = pick(c.rows);
      const int32_t ex = pick(c.columns), ey = pick(c.rows);
      const std::unique_ptr<AStarMapVO> fresh = copyOf(kept);
      AStar astar(*fresh);
      ReferenceSearch reference(*fresh);
      EXPECT_EQ(placesOf(astar.search(fresh->getCell(sx, sy), fresh->getCell(ex, ey))),
                reference.search(sx, sy, ex, ey))
          << "seed " << seed << " query " << query;
      EXPECT_EQ(kept.GetPath(centre(sx, sy), centre(ex, ey)),
                fresh->GetPath(centre(sx, sy), centre(ex, ey)))
          << "seed " << seed << " query " << query;
    }
  }
}

// The count of expanded cells is the number the plain rules close, added up over the searches
// of one object; a search the region labels answer expands none, where the plain rules flood
// the start's region first.
TEST_P(AStarReferenceTest, CountsTheCellsThePlainRulesClose) {
  const RandomGridCase& c = GetParam();
  RandomGrid random(c, 11);
  AStarMapVO& grid = random.grid;
  const auto pick = [&random](int32_t size) { return random.pick(size); };
  AStar astar(grid);
  ReferenceSearch reference(grid);
  bool reached = false;
  for (int query = 0; query < 60; ++query) {
    const int32_t sx = pick(c.columns), sy = pick(c.rows);
    const int32_t ex = pick(c.columns), ey = pick(c.rows);
    const uint64_t before = astar.expandedCells();
    const bool found = !astar.search(grid.getCell(sx, sy), grid.getCell(ex, ey)).empty();
    const bool referenceFound = !reference.search(sx, sy, ex, ey).empty();
    ASSERT_EQ(found, referenceFound) << "query " << query;
    EXPECT_EQ(astar.expandedCells() - before, found ? reference.closed() : 0) << "query " << query;
    reached = reached || found;
  }
  EXPECT_TRUE(reached);
}

// Wherever the straight chain answers, it is the chain the plain rules find and closes as many
// cells as they do; ends near the start make the straight and nearly straight cases common,
// walls included as starts.
TEST_P(AStarReferenceTest, StraightChainIsThePlainRulesChain) {
  const RandomGridCase& c = GetParam();
  RandomGrid random(c, 23);
  AStarMapVO& grid = random.grid;
  const auto pick = [&random](int32_t size) { return random.pick(size); };
  AStar astar(grid);
  ReferenceSearch reference(grid);
  int answered = 0, refused = 0;
  for (int query = 0; query < 1000; ++query) {
    const int32_t sx = pick(c.columns), sy = pick(c.rows);
    const int32_t reach = 1 + pick(12);
    const int32_t ex = std::clamp(sx + pick(2 * reach + 1) - reach, 0, c.columns - 1);
    const int32_t ey = std::clamp(sy + pick(2 * reach + 1) - reach, 0, c.rows - 1);
    const std::vector<Cell*> straight =
        astar.straightChain(grid.getCell(sx, sy), grid.getCell(ex, ey));
    const auto chain = reference.search(sx, sy, ex, ey);
    if (straight.empty()) {
      ++refused;
      continue;
    }
    ++answered;
    EXPECT_EQ(placesOf(straight), chain) << "query " << query;
    EXPECT_EQ(reference.closed(), straight.size() - 1) << "query " << query;
  }
  EXPECT_GT(answered, 10);
  EXPECT_GT(refused, 0);
}

// Waypoints as the plain rules read them off the reference chain, from goal to start, for free
// start and goal cells.
std::vector<Node> plainWaypoints(const std::vector<std::pair<int32_t, int32_t>>& chain) {
  std::vector<Node> nodes;
  const auto centreOf = [](const std::pair<int32_t, int32_t>& place) {
    return Node(place.first * 32 + 16, place.second * 32 + 16);
  };
  auto p = chain[0];
  int32_t a = chain[0].first - chain[1].first, b = chain[0].second - chain[1].second, run = 0;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const int32_t dx = p.first - chain[i + 1].first, dy = p.second - chain[i + 1].second;
    if (++run > 7 || dx != a || dy != b) {
      run = 0;
      a = dx;
      b = dy;
      nodes.push_back(centreOf(p));
    }
    p = chain[i];
  }
  return nodes;
}

TEST_P(AStarReferenceTest, WaypointsFollowThePlainRules) {
  const RandomGridCase& c = GetParam();
  RandomGrid random(c, 7);
  AStarMapVO& grid = random.grid;
  const auto pick = [&random](int32_t size) { return random.pick(size); };
  ReferenceSearch reference(grid);
  for (int query = 0; query < 60; ++query) {
    const int32_t sx = pick(c.columns), sy = pick(c.rows);
    const int32_t ex = pick(c.columns), ey = pick(c.rows);
    if (grid.IsOccupied(sx, sy) || grid.IsOccupied(ex, ey)) continue;
    const auto chain = reference.search(ex, ey, sx, sy);
    const auto path = grid.GetPath(centre(sx, sy), centre(ex, ey));
    ASSERT_TRUE(path);
    if (chain.size() < 3) continue;
    EXPECT_EQ(*path, plainWaypoints(chain)) << "query " << query;
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, AStarReferenceTest,
                         ::testing::Values(RandomGridCase{12, 9, 15}, RandomGridCase{24, 24, 35},
                                           RandomGridCase{40, 17, 45}, RandomGridCase{17, 40, 55},
                                           RandomGridCase{30, 2, 10}, RandomGridCase{30, 3, 20},
                                           RandomGridCase{96, 80, 5}),
                         RandomGridCase::Name);

}  // namespace

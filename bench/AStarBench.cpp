#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

#include "Engine/myPoint.h"
#include "pathfinding/AStarMapVO.h"

namespace {

myPoint centre(int32_t column, int32_t row) {
  return {column * 32 + 16.0, row * 32 + 16.0};
}

// Walls every other row, each with one gap at alternating ends: the way runs through every row.
void buildMaze(AStarMapVO& grid) {
  for (int32_t row = 2; row < grid.mapDY - 2; row += 2) {
    const int32_t gap = row % 4 == 2 ? grid.mapDX - 2 : 1;
    for (int32_t column = 1; column < grid.mapDX - 1; ++column) {
      if (column != gap) grid.Occupied(column, row);
    }
  }
}

// Walls the eight cells around a cell.
void enclose(AStarMapVO& grid, int32_t column, int32_t row) {
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if (dx != 0 || dy != 0) grid.Occupied(column + dx, row + dy);
    }
  }
}

// A square pocket in the top-left quarter around the start, open only at its top-right corner:
// the way in lies on the far side from the goal.
void buildPocket(AStarMapVO& grid) {
  const int32_t side = grid.mapDX / 2;
  for (int32_t i = 1; i <= side; ++i) {
    if (i != 1) grid.Occupied(side, i);
    grid.Occupied(i, side);
  }
}

// An L of walls across the way from the goal to the start, its arms almost reaching the far
// edges: the search fills most of the map behind it before it gets round an end.
void buildTrap(AStarMapVO& grid) {
  const int32_t corner = grid.mapDX / 8, end = grid.mapDX - 4;
  for (int32_t i = corner; i <= end; ++i) {
    grid.Occupied(i, corner);
    grid.Occupied(corner, i);
  }
}

// One cell in four walled, seeded.
void scatter(AStarMapVO& grid) {
  std::mt19937 random(17);
  for (int32_t column = 1; column < grid.mapDX - 1; ++column) {
    for (int32_t row = 1; row < grid.mapDY - 1; ++row) {
      if (random() % 4 == 0) grid.Occupied(column, row);
    }
  }
}

enum class Layout { Open, Maze, GoalEnclosed, StartEnclosed, StartInAPocket, Trap, Scattered };

void build(AStarMapVO& grid, Layout layout) {
  if (layout == Layout::Maze) buildMaze(grid);
  if (layout == Layout::StartInAPocket) buildPocket(grid);
  if (layout == Layout::Trap) buildTrap(grid);
  if (layout == Layout::Scattered) scatter(grid);
}

void runSearches(benchmark::State& state, Layout layout) {
  const auto size = static_cast<int32_t>(state.range(0));
  AStarMapVO grid(size, size);
  const int32_t far = size - 3;
  build(grid, layout);
  if (layout == Layout::GoalEnclosed) enclose(grid, far, far);
  // The search runs from the goal, so a walled-in start makes it flood the whole map.
  if (layout == Layout::StartEnclosed) enclose(grid, 2, 2);
  const myPoint start = centre(2, 2), goal = centre(far, far);
  grid.GetPath(start, goal);  // builds the neighbour lists once, as after a wall change
  std::size_t nodes = 0;
  for (auto _ : state) {
    auto path = grid.GetPath(start, goal);
    nodes = path ? path->size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_OpenGround(benchmark::State& state) {
  runSearches(state, Layout::Open);
}
void BM_Maze(benchmark::State& state) {
  runSearches(state, Layout::Maze);
}
void BM_UnreachableGoal(benchmark::State& state) {
  runSearches(state, Layout::GoalEnclosed);
}
void BM_UnreachableFromStart(benchmark::State& state) {
  runSearches(state, Layout::StartEnclosed);
}

void BM_StartInAPocket(benchmark::State& state) {
  runSearches(state, Layout::StartInAPocket);
}

void BM_BehindAWall(benchmark::State& state) {
  runSearches(state, Layout::Trap);
}

// A hundred units in a 10 x 10 block near one corner sent to a block near the opposite one,
// each unit to its own cell there.
void BM_GroupMove(benchmark::State& state) {
  AStarMapVO grid(256, 256);
  const auto layout = static_cast<Layout>(state.range(0));
  build(grid, layout);
  for (int32_t i = 0; i < 10; ++i) {
    for (int32_t j = 0; j < 10; ++j) {
      grid.Occupied(10 + i, 10 + j, false);
      grid.Occupied(236 + i, 236 + j, false);
    }
  }
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (int32_t unit = 0; unit < 100; ++unit) {
      const int32_t i = unit % 10, j = unit / 10;
      auto path = grid.GetPath(centre(10 + i, 10 + j), centre(236 + i, 236 + j));
      if (path && !path->empty()) ++found;
      benchmark::DoNotOptimize(path);
    }
  }
  state.counters["found"] = static_cast<double>(found);
}

// The first request after a wall change, which the kept search must take into account.
void BM_FirstSearchAfterAWallChange(benchmark::State& state) {
  const auto size = static_cast<int32_t>(state.range(0));
  AStarMapVO grid(size, size);
  buildMaze(grid);
  grid.GetPath(centre(2, 2), centre(size - 3, size - 3));
  // A hole opened in a maze wall and closed again: the closing may split a region, so every
  // other request refills the region labels.
  bool wall = false;
  for (auto _ : state) {
    grid.Occupied(size / 2, 2, wall);
    wall = !wall;
    benchmark::DoNotOptimize(grid.GetPath(centre(2, 2), centre(size - 3, size - 3)));
  }
}

BENCHMARK(BM_OpenGround)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Maze)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnreachableGoal)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnreachableFromStart)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartInAPocket)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BehindAWall)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
// The argument is the layout: open ground, the maze, one cell in four walled.
BENCHMARK(BM_GroupMove)
    ->Arg(static_cast<int>(Layout::Open))
    ->Arg(static_cast<int>(Layout::Maze))
    ->Arg(static_cast<int>(Layout::Scattered))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSearchAfterAWallChange)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

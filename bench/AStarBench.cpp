#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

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

enum class Layout { Open, Maze, GoalEnclosed, StartEnclosed };

void runSearches(benchmark::State& state, Layout layout) {
  const auto size = static_cast<int32_t>(state.range(0));
  AStarMapVO grid(size, size);
  const int32_t far = size - 3;
  if (layout == Layout::Maze) buildMaze(grid);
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

// A wall change drops the kept search, so the next request rebuilds every neighbour list.
void BM_FirstSearchAfterAWallChange(benchmark::State& state) {
  const auto size = static_cast<int32_t>(state.range(0));
  AStarMapVO grid(size, size);
  buildMaze(grid);
  for (auto _ : state) {
    grid.Occupied(1, 1, false);
    benchmark::DoNotOptimize(grid.GetPath(centre(2, 2), centre(size - 3, size - 3)));
  }
}

BENCHMARK(BM_OpenGround)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Maze)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnreachableGoal)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnreachableFromStart)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstSearchAfterAWallChange)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "Engine/Ground.h"
#include "Engine/myPoint.h"
#include "Primitives/Soldier.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "pathfinding/AStarMapVO.h"
#include "platform/Texture.h"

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

// The cells the searches of all iterations expanded, per iteration, and the time per expanded
// cell; no time when the region labels answered without a search.
void reportExpanded(benchmark::State& state, uint64_t expanded) {
  const double perIteration =
      static_cast<double>(expanded) / static_cast<double>(state.iterations());
  state.counters["expanded"] = perIteration;
  if (perIteration == 0) return;
  state.counters["per_expanded"] = benchmark::Counter(
      perIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void runSearches(benchmark::State& state, Layout layout) {
  const auto size = static_cast<int32_t>(state.range(0));
  AStarMapVO grid(size, size);
  const int32_t far = size - 3;
  build(grid, layout);
  if (layout == Layout::GoalEnclosed) enclose(grid, far, far);
  // The search runs from the goal; a walled-in start lies in a region of its own, which the
  // region labels tell before any cell is expanded.
  if (layout == Layout::StartEnclosed) enclose(grid, 2, 2);
  const myPoint start = centre(2, 2), goal = centre(far, far);
  grid.GetPath(start, goal);  // builds the neighbour lists once, as after a wall change
  const uint64_t before = grid.expandedCells();
  std::size_t waypoints = 0;
  for (auto _ : state) {
    auto path = grid.GetPath(start, goal);
    waypoints = path ? path->size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.counters["waypoints"] = static_cast<double>(waypoints);
  reportExpanded(state, grid.expandedCells() - before);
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

constexpr int32_t kGroupMap = 256;
// The corner cells of the 10 x 10 blocks the group stands in and is sent to.
constexpr int32_t kGroupFrom = 10, kGroupTo = 236, kGroupSide = 10;

// The map of a layout, with both blocks left open.
std::string groupMap(Layout layout) {
  AStarMapVO walls(kGroupMap, kGroupMap);
  build(walls, layout);
  for (int32_t i = 0; i < kGroupSide; ++i) {
    for (int32_t j = 0; j < kGroupSide; ++j) {
      walls.Occupied(kGroupFrom + i, kGroupFrom + j, false);
      walls.Occupied(kGroupTo + i, kGroupTo + j, false);
    }
  }
  return mapText(kGroupMap,
                 [&](int32_t column, int32_t row) { return walls.IsOccupied(column, row); });
}

// Stand-in art, a frame per heading for each of the soldier's sequences and the health bar's
// frame, so that making soldiers logs no missing pictures.
void addSoldierArt() {
  for (const char* sequence :
       {myTranslator::unitsHumWarriorStop_, myTranslator::unitsHumWarriorRun_,
        myTranslator::unitsHumWarriorFire_, myTranslator::unitsHumWarriorDeath_}) {
    for (int heading = 0; heading < Soldier::kDirections; ++heading) {
      char name[16];
      std::snprintf(name, sizeof name, "%s%03d", sequence, heading);
      myAtlases::AddTexture(name, platform::Texture::fromSize(4, 4));
    }
  }
  myAtlases::AddTexture(myTranslator::otheratlas0lifeanimind09, platform::Texture::fromSize(4, 4));
}

// A world with a hundred of the player's foot soldiers in a block, one to a cell.
class GroupWorld : public BenchWorld {
 public:
  explicit GroupWorld(const std::string& map) : BenchWorld(map) {
    // After the reset of the statics, which empties the factory and the art.
    FootSoldierKinds::RegisterKinds();
    addSoldierArt();
    const FootSoldierData& row = FootSoldierKinds::Row(MemoryManager::cWarrior);
    for (int32_t i = 0; i < kGroupSide; ++i) {
      for (int32_t j = 0; j < kGroupSide; ++j) {
        // A unit stands at its picture's corner; the body, 10 pixels in, is centred on the cell.
        const myPoint body = centre(kGroupFrom + i, kGroupFrom + j);
        auto unit = MemoryManager::CreateUnit(
            MemoryManager::cWarrior, static_cast<int32_t>(body.x - 10 - row.width / 2.0),
            static_cast<int32_t>(body.y - 10 - row.height / 2.0), world->IdCommand);
        world->AddObject(unit);
        soldiers.push_back(std::dynamic_pointer_cast<Soldier>(unit));
      }
    }
    // The first path request builds the search's neighbour lists; in a game that has long
    // happened when a player sends a group.
    grid().GetPath(centre(kGroupFrom, kGroupFrom), centre(kGroupFrom + 1, kGroupFrom));
  }

  AStarMapVO& grid() const { return *world->ground()->landGrid(); }

  // A drag over the block selects it, as the selection rectangle does when it ends.
  bool selectGroup() {
    const double from = kGroupFrom * 32.0, side = kGroupSide * 32.0;
    world->SelectUnitsRect({from, from, side, side});
    return world->CurObj.size() == soldiers.size();
  }

  // The camera goes to the far block and a tap on the ground there orders the move, which the
  // next tick hands out: each soldier gets its own cell of the formation and plans its path.
  // Answers the ticks it took.
  int sendGroup() {
    const myPoint goal = centre(kGroupTo, kGroupTo);
    world->scrollToPosition(goal.x - 640, goal.y - 360);
    world->onRightClick(world->MapToStage(goal));
    int ticks = 0;
    while (planned() < soldiers.size() && ticks < kMostTicks) {
      world->UpdateGame();
      ++ticks;
    }
    return ticks;
  }

  std::size_t planned() const {
    return static_cast<std::size_t>(
        std::count_if(soldiers.begin(), soldiers.end(), [](const auto& soldier) {
          return soldier->moveArroundPoints && !soldier->moveArroundPoints->empty();
        }));
  }

  std::vector<std::shared_ptr<Soldier>> soldiers;

 private:
  // More than the order needs, in case a soldier never gets a path.
  static constexpr int kMostTicks = 10;
};

// A hundred soldiers in a 10 x 10 block near one corner, selected and sent by a tap to a block
// near the opposite one, from a new world each time; the timed part is the order's ticks. The
// time per expanded cell includes those ticks.
void BM_GroupMove(benchmark::State& state) {
  const std::string map = groupMap(static_cast<Layout>(state.range(0)));
  uint64_t expanded = 0;
  std::size_t found = 0;
  int ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto group = std::make_unique<GroupWorld>(map);
    if (!group->selectGroup()) {
      state.ResumeTiming();
      state.SkipWithError("the drag did not select the whole group");
      break;
    }
    const uint64_t before = group->grid().expandedCells();
    state.ResumeTiming();
    ticks = group->sendGroup();
    state.PauseTiming();
    expanded += group->grid().expandedCells() - before;
    found = group->planned();
    group.reset();
    state.ResumeTiming();
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["ticks"] = ticks;
  reportExpanded(state, expanded);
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

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Engine/myUnit.h"
#include "pathfinding/AStar.h"
#include "pathfinding/AStarMapVO.h"
#include "pathfinding/GridPicture.h"
#include "pathfinding/Node.h"
#include "pathfinding/RandomGridCase.h"

namespace {

using Path = std::optional<std::vector<Node>>;
using Nodes = std::vector<Node>;

myPoint centre(int32_t column, int32_t row) {
  return {column * 32 + 16.0, row * 32 + 16.0};
}

TEST(GetPathTest, OpenRowGivesAWaypointEveryEightCells) {
  AStarMapVO grid(20, 6);
  EXPECT_EQ(grid.GetPath(centre(1, 3), centre(18, 3)), Path(Nodes{{592, 112}, {336, 112}}));
}

TEST(GetPathTest, DiagonalThenStraightGivesTheBends) {
  AStarMapVO grid(12, 8);
  EXPECT_EQ(grid.GetPath(centre(2, 5), centre(9, 2)),
            Path(Nodes{{304, 80}, {240, 144}, {208, 176}}));
}

TEST(GetPathTest, SameCellAndNeighbourCell) {
  AStarMapVO grid(10, 8);
  EXPECT_EQ(grid.GetPath({70, 70}, {90, 80}), Path(Nodes{}));
  // The start point itself, fractions cut.
  EXPECT_EQ(grid.GetPath({70.9, 75.5}, {100, 100}), Path(Nodes{{70, 75}}));
}

TEST(GetPathTest, WalledGoalMovesToItsFirstFreeSide) {
  GridPicture picture(R"(
      ##########
      #........#
      #...#....#
      #........#
      ##########
    )");
  Path path = picture.grid->GetPath(centre(1, 2), centre(4, 2));
  ASSERT_TRUE(path && !path->empty());
  EXPECT_EQ(path->front(), Node(176, 80));  // right of the wall
  // Beyond the right edge: clamped into the border wall, whose free side is to its left.
  path = picture.grid->GetPath(centre(1, 1), {5000, 40});
  ASSERT_TRUE(path && !path->empty());
  EXPECT_EQ(path->front(), Node(272, 48));
}

TEST(GetPathTest, WalledStartMovesToItsFirstFreeSideOrGivesUp) {
  GridPicture picture(R"(
      ##########
      #...#....#
      #..###...#
      #...#....#
      #........#
      ##########
    )");
  AStarMapVO& grid = *picture.grid;
  // (3, 2) is a wall; its left side (2, 2) is the first free one and is walked to first.
  const Path path = grid.GetPath(centre(3, 2), centre(8, 1));
  ASSERT_TRUE(path && !path->empty());
  EXPECT_EQ(path->back(), Node(80, 80));
  // A two-cell chain from the replacement: the replacement, then the start point itself.
  EXPECT_EQ(grid.GetPath({100, 70}, centre(1, 1)), Path(Nodes{{80, 80}, {100, 70}}));
  // (4, 2) has walls on its four sides and free cells on its diagonals.
  EXPECT_EQ(grid.GetPath(centre(4, 2), centre(8, 3)), std::nullopt);
}

TEST(GetPathTest, EnclosedGoalGivesAnEmptyList) {
  GridPicture picture(R"(
      #########
      #....####
      #....#G##
      #....####
      #########
    )");
  EXPECT_EQ(picture.grid->GetPath(centre(1, 1), centre(6, 2)), Path(Nodes{}));
}

TEST(GetPathTest, EmptyGridHasNoPath) {
  AStarMapVO none(0, 0), noRows(5, 0);
  EXPECT_EQ(none.GetPath({10, 10}, {100, 100}), Path(Nodes{}));
  EXPECT_EQ(noRows.GetPath({10, 10}, {100, 100}), Path(Nodes{}));
}

// A serpentine on a map with more rows than columns: the way is longer than the columns
// squared, so a touched list of that size would give up.
TEST(GetPathTest, TallMazeIsSolved) {
  AStarMapVO grid(20, 60);
  for (int32_t row = 2; row < 58; row += 2) {
    const int32_t gap = row % 4 == 2 ? 18 : 1;
    for (int32_t column = 1; column < 19; ++column) {
      if (column != gap) grid.Occupied(column, row);
    }
  }
  const Path path = grid.GetPath(centre(1, 1), centre(1, 58));
  ASSERT_TRUE(path);
  EXPECT_GT(path->size(), 50u);
}

// 20 x 20 pixels centred in the given cell.
class Hut : public myUnit {
 public:
  Hut(int32_t column, int32_t row) : myUnit(column * 32 + 6, row * 32 + 6, 0, 0, 20, 20, 2) {}
};

TEST(GetPathTest, AFinishedBuildingIsSeenByTheNextSearch) {
  GridPicture picture(
      R"(
          ############
          #.....#....#
          #..........#
          #.....#....#
          ############
        )");
  AStarMapVO& grid = *picture.grid;
  const Path before = grid.GetPath(centre(2, 2), centre(9, 2));
  EXPECT_EQ(grid.GetPath(centre(2, 2), centre(9, 2)), before);
  ASSERT_TRUE(before && !before->empty());
  grid.AddUnit(Hut(7, 2));  // walls (4..6, 2) and (5..6, 1)
  EXPECT_EQ(grid.GetPath(centre(2, 2), centre(9, 2)), Path(Nodes{}));
  for (int32_t column = 4; column <= 6; ++column) grid.Occupied(column, 2, false);
  EXPECT_EQ(grid.GetPath(centre(2, 2), centre(9, 2)), before);
}

// Whether `goal` can be reached from `start` by steps to any of the eight neighbours.
std::optional<int32_t> breadthFirstSteps(const AStarMapVO& grid, const myPoint& start,
                                         const myPoint& goal) {
  std::vector<int32_t> steps(static_cast<std::size_t>(grid.mapDX) * grid.mapDY, -1);
  const auto index = [&](int32_t x, int32_t y) {
    return static_cast<std::size_t>(x) * grid.mapDY + y;
  };
  std::deque<std::pair<int32_t, int32_t>> queue{
      {static_cast<int32_t>(start.x), static_cast<int32_t>(start.y)}};
  steps[index(queue.front().first, queue.front().second)] = 0;
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    if (x == goal.x && y == goal.y) return steps[index(x, y)];
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        if (grid.IsOccupied(x + dx, y + dy) || steps[index(x + dx, y + dy)] >= 0) continue;
        steps[index(x + dx, y + dy)] = steps[index(x, y)] + 1;
        queue.emplace_back(x + dx, y + dy);
      }
    }
  }
  return std::nullopt;
}

class GetPathReachabilityTest : public ::testing::TestWithParam<RandomGridCase> {
 protected:
  // A prepared grid has its search before its walls, as a loaded map's grids do.
  static std::unique_ptr<AStarMapVO> randomGrid(const RandomGridCase& c, uint32_t seed,
                                                bool prepared = false) {
    auto grid = std::make_unique<AStarMapVO>(c.columns, c.rows);
    if (prepared) grid->PrepareSearch();
    std::mt19937 random(seed);
    for (int32_t x = 1; x < c.columns - 1; ++x) {
      for (int32_t y = 1; y < c.rows - 1; ++y) {
        if (static_cast<int>(random() % 100) < c.percentWalls) grid->Occupied(x, y);
      }
    }
    return grid;
  }

  static myPoint freeCell(const AStarMapVO& grid, std::mt19937& random) {
    while (true) {
      const auto x = static_cast<int32_t>(random() % static_cast<uint32_t>(grid.mapDX));
      const auto y = static_cast<int32_t>(random() % static_cast<uint32_t>(grid.mapDY));
      if (!grid.IsOccupied(x, y)) return myPoint(x, y);
    }
  }
};

// A path is found exactly when the goal can be reached; the chain steps between free
// neighbours and is never shorter than the breadth-first way. A kept search answers as a new one.
TEST_P(GetPathReachabilityTest, AgreesWithABreadthFirstSearch) {
  const RandomGridCase& c = GetParam();
  int reachable = 0, unreachable = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    const std::unique_ptr<AStarMapVO> grid = randomGrid(c, seed);
    const std::unique_ptr<AStarMapVO> fresh = randomGrid(c, seed);
    AStar oracle(*fresh);
    std::mt19937 random(seed * 7919);
    for (int query = 0; query < 25; ++query) {
      const myPoint start = freeCell(*grid, random), goal = freeCell(*grid, random);
      if (start == goal) continue;
      const std::optional<int32_t> steps = breadthFirstSteps(*grid, start, goal);
      const Path path = grid->GetPath(centre(start.x, start.y), centre(goal.x, goal.y));
      ASSERT_TRUE(path) << "seed " << seed << " query " << query;
      EXPECT_EQ(!path->empty(), steps.has_value()) << "seed " << seed << " query " << query;
      steps ? ++reachable : ++unreachable;

      const std::vector<Cell*> chain =
          oracle.search(fresh->getCell(goal.x, goal.y), fresh->getCell(start.x, start.y));
      ASSERT_EQ(chain.empty(), !steps.has_value());
      if (chain.empty()) continue;
      EXPECT_GE(static_cast<int32_t>(chain.size()) - 1, *steps);
      for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_FALSE(chain[i + 1]->isWall);
        EXPECT_LE(std::abs(chain[i]->column() - chain[i + 1]->column()), 1);
        EXPECT_LE(std::abs(chain[i]->row() - chain[i + 1]->row()), 1);
      }
      // A grid that has never searched before gives the same waypoints, and so does one whose
      // search heard of every wall as it was laid.
      for (bool prepared : {false, true}) {
        const std::unique_ptr<AStarMapVO> once = randomGrid(c, seed, prepared);
        EXPECT_EQ(once->GetPath(centre(start.x, start.y), centre(goal.x, goal.y)), path);
      }
    }
  }
  // The table is meant to give both answers.
  if (c.percentWalls >= 40) {
    EXPECT_GT(unreachable, 0);
  }
  EXPECT_GT(reachable, 0);
}

INSTANTIATE_TEST_SUITE_P(Grids, GetPathReachabilityTest,
                         ::testing::Values(RandomGridCase{8, 8, 20}, RandomGridCase{16, 12, 40},
                                           RandomGridCase{32, 32, 45}, RandomGridCase{64, 20, 50},
                                           RandomGridCase{20, 64, 55}, RandomGridCase{48, 48, 60}),
                         RandomGridCase::Name);

}  // namespace

/*
 * Checks that region labels stay right when a single wall flag flips. Each case draws a small map,
 * has Regions label it, changes one cell in the grid and then reports the change to Regions. Two
 * cells are connected exactly when their labels are equal, so comparing the labels of S and G
 * gives the answer.
 */
#include "pathfinding/Regions.h"

#include <gtest/gtest.h>

#include <string>

#include "pathfinding/AStarMapVO.h"
#include "pathfinding/GridPicture.h"

namespace {

struct WallCase {
  const char* name;
  const char* map;
  // The cell whose wall flag is flipped; afterwards S and G are joined or not.
  int32_t column, row;
  bool joined;
};

class RegionsTest : public ::testing::TestWithParam<WallCase> {};

// Labels asked for before the change, so that the change is applied in place where it can be.
TEST_P(RegionsTest, FollowsAWallChange) {
  const WallCase& c = GetParam();
  GridPicture picture(c.map);
  AStarMapVO& grid = *picture.grid;
  Regions regions(grid);
  // Cells are numbered down the columns: on the map of 6 columns and 4 rows, column 2, row 2 is 2
  // * 4 + 2 = 10.
  const auto index = [&](int32_t x, int32_t y) {
    return static_cast<std::size_t>(x) * grid.mapDY + y;
  };
  const std::size_t start = index(picture.start.x, picture.start.y);
  const std::size_t goal = index(picture.goal.x, picture.goal.y);
  regions.of(start);
  const bool wall = !grid.IsOccupied(c.column, c.row);
  // The grid is changed first, so that Regions finds the new state in it when told.
  grid.Occupied(c.column, c.row, wall);
  regions.wallChanged(c.column, c.row, wall);
  EXPECT_EQ(regions.of(start) == regions.of(goal), c.joined);
  // Label 0 is kept for walls, so the flipped cell must have it when closed and some other label
  // when opened.
  EXPECT_EQ(regions.of(index(c.column, c.row)) == 0, wall);
}

// In CornerStepKeepsAJoin, closing (2, 2) leaves only the diagonal step from (2, 1) to (3, 2),
// between the walls (3, 1) and (2, 2), and that still joins S to G. In ClosingTheOnlyGapSplits,
// (3, 2) is the one opening in column 3, so closing it cuts the map in two.
INSTANTIATE_TEST_SUITE_P(Grids, RegionsTest,
                         ::testing::Values(
                             // The search steps diagonally between walls touching at a corner.
                             WallCase{"CornerStepKeepsAJoin", R"(
                                 ######
                                 #S.###
                                 ##..G#
                                 ######
                               )",
                                      2, 2, true},
                             WallCase{"ClosingTheOnlyGapSplits", R"(
                                 #######
                                 #S.#..#
                                 #.....#
                                 #..#.G#
                                 #######
                               )",
                                      3, 2, false},
                             WallCase{"OpeningAGapJoins", R"(
                                 #######
                                 #S.#..#
                                 #..#..#
                                 #..#.G#
                                 #######
                               )",
                                      3, 2, true},
                             WallCase{"ALoneCellGetsItsOwnRegion", R"(
                                 #######
                                 #S.#..#
                                 #..####
                                 #..#.G#
                                 #######
                               )",
                                      5, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

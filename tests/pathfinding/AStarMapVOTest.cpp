/*
 * Checks which cells of a grid are walls after it is built and after building bodies are added or
 * removed, and what it answers for cells and pixels outside it. The checks of added and removed
 * bodies read the whole grid back as a set of wall cells and compare it with the border plus the
 * expected extras, so one wall too many fails as surely as one too few. The search for a free cell
 * runs on grids drawn as text. Columns come first and rows second, with 32 pixels to a cell.
 */
#include "pathfinding/AStarMapVO.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/myUnit.h"
#include "pathfinding/GridPicture.h"

namespace {

using CellSet = std::set<std::pair<int32_t, int32_t>>;
using Picture = std::string;

CellSet wallsOf(const AStarMapVO& grid) {
  CellSet walls;
  for (int32_t x = 0; x < grid.mapDX; ++x) {
    for (int32_t y = 0; y < grid.mapDY; ++y) {
      if (grid.getCell(x, y)->isWall) walls.insert({x, y});
    }
  }
  return walls;
}

CellSet borderOf(int32_t columns, int32_t rows) {
  CellSet border;
  for (int32_t x = 0; x < columns; ++x) border.insert({{x, 0}, {x, rows - 1}});
  // The corners are inserted twice and the set keeps one of each: 10 columns by 8 rows give 2 * 10
  // + 2 * 8 - 4 = 32 cells.
  for (int32_t y = 0; y < rows; ++y) border.insert({{0, y}, {columns - 1, y}});
  return border;
}

// A building body whose centre lies in the given cell.
class Body : public myUnit {
 public:
  // Works back from the middle pixel of the cell to the position the base takes. Column 20 with
  // offset 10 and width 169 gives 656 - 10 - 84 = 562, the half width being cut to a whole number.
  Body(int32_t column, int32_t row, int32_t offset, int32_t width, int32_t height)
      : myUnit(column * 32 + 16 - offset - width / 2, row * 32 + 16 - offset - height / 2, offset,
               offset, width, height, 2) {}
};

TEST(AStarMapVOTest, NewGridsWallTheBorderOrEverything) {
  AStarMapVO land(10, 8);
  EXPECT_EQ(wallsOf(land), borderOf(10, 8));
  AStarMapVO water(10, 8, 32, true);
  EXPECT_EQ(wallsOf(water).size(), 80u);
}

TEST(AStarMapVOTest, CellsOutsideTheGridAreOccupiedAndAbsent) {
  AStarMapVO grid(10, 8);
  EXPECT_FALSE(grid.IsOccupied(3, 3));
  EXPECT_TRUE(grid.IsOccupied(0, 3));
  EXPECT_TRUE(grid.IsOccupied(-1, 3));
  EXPECT_TRUE(grid.IsOccupied(3, -1));
  EXPECT_TRUE(grid.IsOccupied(10, 3));
  EXPECT_TRUE(grid.IsOccupied(3, 8));
  EXPECT_EQ(grid.getCell(10, 3), nullptr);
  EXPECT_EQ(grid.getCell(-1, 3), nullptr);
  ASSERT_NE(grid.getCell(9, 7), nullptr);
  EXPECT_EQ(grid.getCell(9, 7)->position.x, 9);
  EXPECT_EQ(grid.getCell(9, 7)->position.y, 7);
  // A write outside the grid has to return without harm; (3, 3), free at the start of the test,
  // reads occupied after its own write.
  grid.Occupied(-1, 3);
  grid.Occupied(3, 3);
  grid.Occupied(4, 4, false);
  EXPECT_TRUE(grid.IsOccupied(3, 3));
}

TEST(AStarMapVOTest, PixelsFallIntoCellsCutTowardsZero) {
  AStarMapVO grid(10, 8);
  // -31 / 32 is cut to 0, where rounding down would give column -1 and no cell. 320 / 32 is 10,
  // one past the last column.
  EXPECT_EQ(grid.cellAt({-31, 40}), grid.getCell(0, 1));
  EXPECT_EQ(grid.cellAt({95.9, 64}), grid.getCell(2, 2));
  EXPECT_EQ(grid.cellAt({320, 0}), nullptr);
}

struct EmptyBoxCase {
  const char* name;
  Picture map;
  int32_t column, row;
  std::optional<myPoint> answer;
};

class FirstEmptyBoxTest : public ::testing::TestWithParam<EmptyBoxCase> {};

TEST_P(FirstEmptyBoxTest, FindsTheNearestFreeCell) {
  const EmptyBoxCase& c = GetParam();
  GridPicture picture(c.map);
  EXPECT_EQ(picture.grid->FirstEmptyBox(c.column, c.row), c.answer);
}

const Picture kOpen = R"(
    ##########
    #........#
    #........#
    #........#
    #........#
    #........#
    #........#
    ##########
  )";
const Picture kCentreWalled = R"(
    ##########
    #........#
    #........#
    #........#
    #........#
    #....#...#
    #........#
    ##########
  )";

// From (10, 3) the ring at distance 1 touches only the border column 9 and the ring at distance 2
// reaches column 8; from (-1, 5) the same two steps reach column 1.
INSTANTIATE_TEST_SUITE_P(
    Grids, FirstEmptyBoxTest,
    ::testing::Values(
        EmptyBoxCase{"FreeCellItself", kOpen, 4, 4, myPoint(4, 4)},
        EmptyBoxCase{"AboveWinsTheFirstRing", kCentreWalled, 5, 5, myPoint(5, 4)},
        // (0, 1) and (1, 0) are free and nearer, but column 0 and row 0 are never offered.
        EmptyBoxCase{"NeverTheFirstColumnOrRow",
                     R"(
                         #.########
                         .##......#
                         ###......#
                         ##########
                       )",
                     1, 1, myPoint(3, 1)},
        EmptyBoxCase{"BeyondTheRightEdge", kOpen, 10, 3, myPoint(8, 3)},
        EmptyBoxCase{"JustLeftOfTheGrid", kOpen, -1, 5, myPoint(1, 5)},
        // Outside cells count as occupied; the first ring already misses the grid.
        EmptyBoxCase{"FarLeftOfTheGrid", kOpen, -2, 5, std::nullopt},
        EmptyBoxCase{"AllWalls", R"(
            ####
            ####
            ####
          )",
                     1, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// 169 x 185 with offsets 10 and 10 centred in cell (20, 10).
class BuildingFootprintTest : public ::testing::Test {
 protected:
  // Each test gets a new fixture, so it starts with only the border walled and may change the
  // castle freely.
  AStarMapVO grid{30, 20};
  Body castle{20, 10, 10, 169, 185};
};

TEST_F(BuildingFootprintTest, AddWallsAStaircaseUpFromTheCentreRow) {
  grid.AddUnit(castle);
  CellSet expected = borderOf(30, 20);
  for (int32_t x = 15; x <= 21; ++x) expected.insert({x, 10});
  for (int32_t x = 16; x <= 21; ++x) expected.insert({x, 9});
  for (int32_t x = 17; x <= 21; ++x) expected.insert({x, 8});
  for (int32_t x = 18; x <= 21; ++x) expected.insert({x, 7});
  EXPECT_EQ(wallsOf(grid), expected);
}

TEST_F(BuildingFootprintTest, RemoveFreesTheRectangleOnly) {
  grid.AddUnit(castle);
  grid.RemoveUnit(castle);
  CellSet expected = borderOf(30, 20);
  // Of the 22 cells added, the 12 in columns 18 to 21 and rows 8 to 10 are freed; these 10 lie
  // outside that rectangle and stay walled.
  expected.insert({{15, 10}, {16, 10}, {17, 10}, {16, 9}, {17, 9}, {17, 8}});
  for (int32_t x = 18; x <= 21; ++x) expected.insert({x, 7});
  EXPECT_EQ(wallsOf(grid), expected);
}

TEST_F(BuildingFootprintTest, TransparentBodiesAreIgnored) {
  castle.myTransparent = true;
  grid.AddUnit(castle);
  EXPECT_EQ(wallsOf(grid), borderOf(30, 20));
  // Walled by hand under the castle's centre, so that a removal or a placement check that still
  // looked at the transparent body would show.
  grid.Occupied(20, 10);
  grid.RemoveUnit(castle);
  EXPECT_TRUE(grid.IsOccupied(20, 10));
  EXPECT_TRUE(grid.UnitPlace(castle));
}

TEST_F(BuildingFootprintTest, AStaircaseAtTheTopEdgeStopsAtTheGrid) {
  Body corner(1, 1, 10, 169, 185);
  grid.AddUnit(corner);
  CellSet expected = borderOf(30, 20);
  // Not the castle's cells shifted: the walls end two columns right of the centre here, but one
  // column right of it for the castle at (20, 10). The body's x is negative here, 48 - 94 = -46.
  // Rows above row 1 add nothing beyond the border.
  expected.insert({{1, 1}, {2, 1}, {3, 1}});
  EXPECT_EQ(wallsOf(grid), expected);
}

TEST_F(BuildingFootprintTest, PlaceNeedsAFreeRectangleInsideTheGrid) {
  EXPECT_TRUE(grid.UnitPlace(castle));
  grid.Occupied(18, 8);  // the rectangle's top-left cell
  EXPECT_FALSE(grid.UnitPlace(castle));
  EXPECT_FALSE(grid.UnitPlace(Body(0, 10, 0, 20, 20)));
  EXPECT_FALSE(grid.UnitPlace(Body(29, 10, 0, 20, 20)));
  EXPECT_FALSE(grid.UnitPlace(Body(10, 1, 0, 20, 70)));  // the row above is the border
  EXPECT_TRUE(grid.UnitPlace(Body(1, 1, 0, 20, 20)));
}

}  // namespace

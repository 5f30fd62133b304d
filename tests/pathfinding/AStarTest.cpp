/*
 * Checks the chains of cells a search answers, its count of expanded cells and the order in which
 * the heap gives out cells. The chain tests draw a grid as text, search it from goal to start and
 * draw the answer back as text for comparison. Other tests use one search object several times,
 * because its marks and its count live on between searches and only the count may show it. The
 * heap tests work on bare cells without a grid.
 */
#include "pathfinding/AStar.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "pathfinding/AStarMapVO.h"
#include "pathfinding/BinaryHeap.h"
#include "pathfinding/Cell.h"
#include "pathfinding/GridPicture.h"

namespace {

using Picture = std::string;

// `map` marks the start with S and the goal with G; `chain` is the same picture with the cells
// between them starred.
struct ChainCase {
  const char* name;
  Picture map;
  // The map with the cells of the chain marked '*'.
  Picture chain;
};

class AStarChainTest : public ::testing::TestWithParam<ChainCase> {};

// The search runs from the goal to the start, as the grid's path request runs it.
TEST_P(AStarChainTest, FollowsTheDrawnCells) {
  const ChainCase& c = GetParam();
  GridPicture picture(c.map);
  AStar astar(*picture.grid);
  const std::vector<Cell*> chain =
      astar.search(picture.grid->getCell(picture.goal.x, picture.goal.y),
                   picture.grid->getCell(picture.start.x, picture.start.y));
  // Stops the test here, since front() and back() on an empty vector are undefined.
  ASSERT_FALSE(chain.empty());
  // The drawing can't show which way the chain runs, so its ends are checked apart. Columns are
  // enough for that, as start and goal differ in column in each case.
  EXPECT_EQ(chain.front()->column(), picture.goal.x);
  EXPECT_EQ(chain.back()->column(), picture.start.x);
  EXPECT_EQ(picture.draw(chain), GridPicture::normalized(c.chain));
}

// In OpenGround the estimate from G at (9, 2) to S at (2, 5) is 7 + 3 = 10. A diagonal step costs
// 1 and leaves 8, scoring 9, while a straight step towards S leaves 9, scoring 10. Three diagonals
// use up the rows and four straight steps follow.
INSTANTIATE_TEST_SUITE_P(Grids, AStarChainTest,
                         ::testing::Values(
                             // Diagonal first: the estimate falls by two per diagonal step.
                             ChainCase{"OpenGround",
                                       R"(
                      ############
                      #..........#
                      #........G.#
                      #..........#
                      #..........#
                      #.S........#
                      #..........#
                      ############
                    )",
                                       R"(
                      ############
                      #..........#
                      #........G.#
                      #.......*..#
                      #......*...#
                      #.S****....#
                      #..........#
                      ############
                    )"},
                             ChainCase{"StraightRow",
                                       R"(
                      ####################
                      #..................#
                      #..................#
                      #S................G#
                      #..................#
                      ####################
                    )",
                                       R"(
                      ####################
                      #..................#
                      #..................#
                      #S****************G#
                      #..................#
                      ####################
                    )"},
                             // Diagonals slip between two walls that touch at a corner.
                             ChainCase{"CornerCutting",
                                       R"(
                      ######
                      #G#..#
                      ##...#
                      #...S#
                      ######
                    )",
                                       R"(
                      ######
                      #G#..#
                      ##*..#
                      #..*S#
                      ######
                    )"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AStarTest, UnreachableEndAnswersNothing) {
  GridPicture picture(R"(
      #######
      #G.#..#
      #..#.S#
      #######
    )");
  AStar astar(*picture.grid);
  EXPECT_TRUE(astar.search(picture.grid->getCell(1, 1), picture.grid->getCell(5, 2)).empty());
  EXPECT_EQ(astar.search(picture.grid->getCell(1, 1), picture.grid->getCell(1, 1)).size(), 1u);
}

// The free cells form a loop with two ways of six steps between opposite corners, so the answer
// hangs on how ties fall. Marks left by the search in between could tip it to the other way.
TEST(AStarTest, ASecondSearchStartsClean) {
  GridPicture picture(R"(
      ########
      #......#
      #.####.#
      #......#
      ########
    )");
  AStarMapVO& grid = *picture.grid;
  AStar astar(grid);
  const std::vector<Cell*> first = astar.search(grid.getCell(1, 1), grid.getCell(6, 3));
  astar.search(grid.getCell(6, 1), grid.getCell(1, 3));
  EXPECT_EQ(astar.search(grid.getCell(1, 1), grid.getCell(6, 3)), first);
}

// A corridor, so every search along it takes the same cells, and a pocket cut off from it.
TEST(AStarTest, CountsTheCellsItExpandsOverItsSearches) {
  GridPicture picture(R"(
      ##########
      #G......S#
      ##########
      #.########
      ##########
    )");
  AStarMapVO& grid = *picture.grid;
  Cell* goal = grid.getCell(1, 1);
  AStar astar(grid);
  EXPECT_EQ(astar.expandedCells(), 0u);
  ASSERT_EQ(astar.search(goal, grid.getCell(8, 1)).size(), 8u);
  EXPECT_EQ(astar.expandedCells(), 7u) << "every cell of the chain but its end";
  astar.search(goal, goal);
  // Flooding the start's region would close all 8 corridor cells before giving up, so a count that
  // stays at 7 shows the pocket was ruled out without expanding.
  astar.search(goal, grid.getCell(1, 3));
  EXPECT_EQ(astar.expandedCells(), 7u) << "a search to its own cell or into the pocket";
  astar.search(grid.getCell(8, 1), goal);
  EXPECT_EQ(astar.expandedCells(), 14u);

  // The grid counts for its own path requests only; the searches made through `astar` above don't
  // show up here.
  EXPECT_EQ(grid.expandedCells(), 0u) << "before the grid's first path request";
  grid.GetPath({8 * 32 + 16, 48}, {48, 48});
  EXPECT_EQ(grid.expandedCells(), 7u);
}

// More searches than one search object keeps generations for on a grid this size, so its marks
// start over on the way: the answers stay those of a new object.
TEST(AStarTest, AnswersAlikeThroughThousandsOfSearches) {
  AStarMapVO grid(512, 256);
  // Walls off column 30 between the two ends, so the long search has to go round.
  for (int32_t row = 20; row < 40; ++row) grid.Occupied(30, row);
  Cell* from = grid.getCell(20, 30);
  Cell* to = grid.getCell(40, 30);
  const std::vector<Cell*> expected = AStar(grid).search(from, to);
  // Even with one cell per column, columns 20 to 40 take 21 cells.
  ASSERT_GT(expected.size(), 20u);
  AStar astar(grid);
  // 8400 short searches use up generations cheaply, and 525 long ones among them compare answers,
  // so wherever the marks start over a check follows within 16 rounds.
  for (int i = 0; i < 8400; ++i) {
    astar.search(grid.getCell(5, 5), grid.getCell(7, 6));
    if (i % 16 == 0) {
      ASSERT_EQ(astar.search(from, to), expected) << "search " << i;
    }
  }
}

double score(const Cell& cell) {
  return cell.f;
}

TEST(BinaryHeapTest, PopsInScoreOrderAndNeverSwapsEqualScores) {
  Cell cells[5];
  const uint32_t scores[5] = {7, 3, 3, 3, 9};
  BinaryHeap heap(score, cells, std::size(cells));
  for (int i = 0; i < 5; ++i) {
    cells[i].f = scores[i];
    heap.push(&cells[i]);
  }
  // Slots after the pushes: 3a, 3c, 3b, 7, 9. Popping moves the last cell to the top and sinks
  // it only past strictly smaller children.
  std::vector<Cell*> order;
  while (heap.size() > 0) order.push_back(heap.pop());
  // The last 3 pushed comes out before the second one: it rose past the 7 into slot 1, and after
  // the first pop the sinking 9 takes that left child, because the right one is equal and not
  // smaller.
  EXPECT_EQ(order, (std::vector<Cell*>{&cells[1], &cells[3], &cells[2], &cells[0], &cells[4]}));
}

TEST(BinaryHeapTest, RescoreMovesACellUp) {
  Cell cells[4];
  BinaryHeap heap(score, cells, std::size(cells));
  for (int i = 0; i < 4; ++i) {
    cells[i].f = 10 + i;
    heap.push(&cells[i]);
  }
  // The score is changed first and the heap told afterwards; the cell then climbs from slot 3 past
  // 11 and 10 to the top.
  cells[3].f = 1;
  heap.rescoreElement(&cells[3]);
  EXPECT_EQ(heap.pop(), &cells[3]);
  EXPECT_EQ(heap.pop(), &cells[0]);
  // Two cells are still waiting at this point, so the reset has something to drop.
  heap.reset();
  EXPECT_EQ(heap.size(), 0u);
}

}  // namespace

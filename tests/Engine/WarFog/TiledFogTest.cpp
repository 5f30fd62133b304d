/*
 * Reveals a fog of 128-pixel cells with test units and compares the result, cell by cell, with
 * small text maps. Each test builds a fog of a given pixel size, passes units to Update, and reads
 * back either which cells are fogged (x) or which edge picture each cell shows (a digit or letter,
 * with a dot for none). Update changes the cells and raises needsDrawing; the batch of quads is
 * made or refilled later, by DrawIfChanged. The first reveal opens more cells than later ones, so
 * tests that want the bare pattern must use it up beforehand.
 */
#include "Engine/WarFog/TiledFog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/QuadBatch.h"
#include "Engine/WarFog/FogTestKit.h"
#include "support/FreshStatics.h"

namespace {

using Rows = std::vector<std::string>;

class TiledFogTest : public FreshStatics {
 protected:
  void SetUp() override { addEdgePictures(); }
  // Walks a unit to the middle of a cell and reveals from there.
  static void revealAt(TiledFog& fog, TestUnit& unit, int32_t column, int32_t row) {
    // The position is a body's upper left corner; for TestUnit's default 10 x 10 body, 5 less on
    // both axes puts the centre on the middle of the cell.
    unit.setPosition(middleOf(column) - 5, middleOf(row) - 5);
    fog.Update(&unit);
  }
};

// Pixel size of a map and the grid expected for it.
struct SizeCase {
  int32_t width;
  int32_t height;
  int32_t columns;
  int32_t rows;
};

TEST_F(TiledFogTest, ARestAbove90PixelsGetsACellOfItsOwn) {
  // 2100 = 16 * 128 + 52, and a rest of 52 gets no column; 2140 leaves 92 and gets a 17th. The
  // height 1000 = 7 * 128 + 104 makes 8 rows. The pairs with 90 and 91 sit on either side of the
  // limit, also where no whole cell fits. A negative width counts as no columns and leaves the
  // rows alone.
  const SizeCase cases[] = {
      {2100, 1000, 16, 8},       {2140, 1000, 17, 8}, {128 * 3 + 90, 128, 3, 1},
      {128 * 3 + 91, 128, 4, 1}, {90, 91, 0, 1},      {0, 0, 0, 0},
      {-300, 256, 0, 2}};
  for (const SizeCase& c : cases) {
    TiledFog fog(c.width, c.height, "");
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(fog.cells().columns(), c.columns);
    EXPECT_EQ(fog.cells().rows(), c.rows);
    // With no columns the grid is empty even when it has rows, as in 90 x 91.
    EXPECT_EQ(fog.cells().size(), static_cast<std::size_t>(c.columns * c.rows));
    EXPECT_TRUE(fog.first());
    EXPECT_EQ(fog.batch(), nullptr) << "nothing is drawn before the first reveal";
    EXPECT_EQ(fog.numChildren(), 0);
  }
}

TEST_F(TiledFogTest, AWalkingUnitRevealsTheLopsidedPatternAndItsFirstRevealOnce) {
  TiledFog fog(1024, 768, "");
  auto unit = unitAt(0, 0);
  revealAt(fog, *unit, 3, 2);
  // The unit's own cells reach two columns left and one right; the first reveal adds a wider
  // band along the unit's row and the one below.
  EXPECT_EQ(fogRows(fog.cells()), (Rows{"xxxxxxxx",  //
                                        "x....xxx",  //
                                        "x......x",  //
                                        "x.....xx",  //
                                        "xxxxxxxx",  //
                                        "xxxxxxxx"}));
  // Picture 0 is the full fog. Cell (6, 2) is revealed but still shows it, with fog above, below
  // and to its right. Cell (4, 2) gets b because its only fogged neighbour is the diagonal one at
  // (5, 1).
  EXPECT_EQ(pictureRows(fog.cells()), (Rows{"00000000",  //
                                            "01223000",  //
                                            "04..b300",  //
                                            "07888900",  //
                                            "00000000",  //
                                            "00000000"}));
  EXPECT_FALSE(fog.first());
  EXPECT_TRUE(fog.needsDrawing());

  // One cell to the right: only (5, 1) is new.
  revealAt(fog, *unit, 4, 2);
  // Cell (7, 2) stays fogged, so the wider band was not added again: from column 4 it would have
  // reached one column further than before.
  EXPECT_EQ(fogRows(fog.cells()), (Rows{"xxxxxxxx",  //
                                        "x.....xx",  //
                                        "x......x",  //
                                        "x.....xx",  //
                                        "xxxxxxxx",  //
                                        "xxxxxxxx"}));
  // Opening (5, 1) also changes its neighbours: (4, 1) turns from corner 3 into top edge 2, (4, 2)
  // loses its picture, and (5, 2) goes from 3 to 6.
  EXPECT_EQ(pictureRows(fog.cells()), (Rows{"00000000",  //
                                            "01222300",  //
                                            "04...600",  //
                                            "07888900",  //
                                            "00000000",  //
                                            "00000000"}));
  // Clears the flag, so that the two reveals below would be noticed if they raised it again.
  fog.DrawIfChanged();
  EXPECT_FALSE(fog.needsDrawing());
  // Walking on inside revealed ground changes nothing and asks for no drawing.
  revealAt(fog, *unit, 3, 2);
  revealAt(fog, *unit, 4, 2);
  EXPECT_FALSE(fog.needsDrawing());
}

// One reveal near the left or right end of a row, by a unit or a building at pixel x.
struct RowCase {
  const char* name;
  bool building;
  double x;
  // Rows 0 to 4 after a reveal in row 2.
  Rows rows;
};

// GoogleTest picks this overload up by argument-dependent lookup and prints the case's name in
// failures instead of the bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* out) {
  *out << c.name;
}

class TiledFogRowTest : public TiledFogTest, public testing::WithParamInterface<RowCase> {};

// A 16 x 8 fog whose first reveal was spent far away, in rows 5 to 7.
TEST_P(TiledFogRowTest, RevealsOnlyInsideTheRowsOfTheGrid) {
  TiledFog fog(2100, 1000, "");
  // This unit takes the wide first reveal in rows 5 to 7, so the unit under test opens only its
  // ordinary pattern in rows 1 to 3.
  auto spender = unitAt(middleOf(8), middleOf(6));
  fog.Update(spender.get());
  const RowCase& c = GetParam();
  auto unit = c.building ? buildingAt(c.x, middleOf(2)) : unitAt(c.x, middleOf(2));
  fog.Update(unit.get());
  const Rows rows = fogRows(fog.cells());
  // Rows 5 to 7 are left out because the first unit has opened cells there.
  EXPECT_EQ(Rows(rows.begin(), rows.begin() + 5), c.rows);
}

const char* const kFogged = "xxxxxxxxxxxxxxxx";

// A unit opens the same columns in its own row and in the rows directly above and below, so one
// band describes all three.
Rows unitRows(const char* band) {
  return {kFogged, band, band, band, kFogged};
}

// A unit in column c opens c - 2 to c + 1, cut off at the ends of the row: column 0 leaves 0 and
// 1, column 15 leaves 13 to 15, and pixel 2080, which would be column 16, leaves 14 and 15. A
// building in column 2 opens columns 1 to 4 in the middle rows, column 2 above them, and columns 2
// and 4 below. In column 1 the pattern moves one to the left, but column 0 stays fogged.
INSTANTIATE_TEST_SUITE_P(
    Columns, TiledFogRowTest,
    testing::Values(RowCase{"UnitInColumn0", false, middleOf(0), unitRows("..xxxxxxxxxxxxxx")},
                    RowCase{"UnitInColumn1", false, middleOf(1), unitRows("...xxxxxxxxxxxxx")},
                    RowCase{"UnitInTheLastColumn", false, middleOf(15),
                            unitRows("xxxxxxxxxxxxx...")},
                    // 2100 - 16 * 128 = 52 pixels lie in no cell: a unit there reveals the cells to
                    // its left and nothing at the start of the next rows.
                    RowCase{"UnitInTheRightRest", false, 2080, unitRows("xxxxxxxxxxxxxx..")},
                    RowCase{"BuildingInColumn1",
                            true,
                            middleOf(1),
                            {"x.xxxxxxxxxxxxxx", "x...xxxxxxxxxxxx", "x...xxxxxxxxxxxx",
                             "x...xxxxxxxxxxxx", "x.x.xxxxxxxxxxxx"}},
                    RowCase{"BuildingInColumn2",
                            true,
                            middleOf(2),
                            {"xx.xxxxxxxxxxxxx", "x....xxxxxxxxxxx", "x....xxxxxxxxxxx",
                             "x....xxxxxxxxxxx", "xx.x.xxxxxxxxxxx"}}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(TiledFogTest, OnlyTheGivenSidesUnitsReveal) {
  TiledFog fog(1024, 768, "");
  auto stranger = unitAt(middleOf(3), middleOf(2), 3);
  // Three calls that must do nothing: a side 3 unit with no side named, the same unit with side 2
  // named, and no unit at all.
  fog.Update(stranger.get());
  fog.Update(stranger.get(), 2);
  fog.Update(nullptr);
  EXPECT_EQ(fogRows(fog.cells()), Rows(6, "xxxxxxxx"));
  EXPECT_TRUE(fog.first());
  EXPECT_FALSE(fog.needsDrawing());

  // Both fogs still have their first reveal to give, so the maps match only if the refused calls
  // above did not use it up.
  TiledFog same(1024, 768, "");
  auto local = unitAt(middleOf(3), middleOf(2), 1);
  fog.Update(stranger.get(), 3);
  same.Update(local.get(), 1);
  EXPECT_EQ(fogRows(fog.cells()), fogRows(same.cells()));
}

// The 4 x 3 grid puts each border picture in its place: 1 to 3 along the top, 4 and 6 at the
// sides, 7 to 9 along the bottom, and none on the two inner cells.
TEST_F(TiledFogTest, AFullyRevealedFogStillSoftensItsBorder) {
  TiledFog fog(4 * 128, 3 * 128, "");
  auto unit = unitAt(0, 0);
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 4; ++column) revealAt(fog, *unit, column, row);
  EXPECT_EQ(fogRows(fog.cells()), Rows(3, "...."));
  // Beyond every edge counts as fog, the ends of the rows too.
  EXPECT_EQ(pictureRows(fog.cells()), (Rows{"1223",  //
                                            "4..6",  //
                                            "7889"}));
}

TEST_F(TiledFogTest, IsVisibleMeansUnderFogAndTheMinimapHidesStrangersThere) {
  // The grid is 16 x 8 cells and ends at pixel 2048 across and 1024 down, so x = 2080 and y = 1030
  // below lie just past it.
  TiledFog fog(2100, 1000, "");
  auto unit = unitAt(middleOf(3), middleOf(2));
  fog.Update(unit.get());
  EXPECT_FALSE(fog.IsVisible(middleOf(3), middleOf(2)));
  EXPECT_TRUE(fog.IsVisible(middleOf(10), middleOf(6)));
  // Points in no cell: off the map, below the last row and in the right rest.
  for (auto [x, y] :
       {std::pair{5000.0, 10.0}, {10.0, 5000.0}, {2080.0, 10.0}, {10.0, 1030.0}, {-200.0, 10.0}})
    EXPECT_FALSE(fog.IsVisible(x, y)) << x << ", " << y;

  // Hiding takes both another side and a fogged cell; the second and third units each lack one of
  // the two.
  auto enemyInFog = unitAt(middleOf(10), middleOf(6), 2);
  auto enemyInSight = unitAt(middleOf(3), middleOf(2), 2);
  auto ownInFog = unitAt(middleOf(10), middleOf(6), 1);
  EXPECT_TRUE(fog.HidesUnit(*enemyInFog));
  EXPECT_FALSE(fog.HidesUnit(*enemyInSight));
  EXPECT_FALSE(fog.HidesUnit(*ownInFog));
}

TEST_F(TiledFogTest, TheMinimapGetsABlackRectanglePerFoggedCell) {
  TiledFog fog(4 * 128, 2 * 128, "");
  // Having no minimap to draw on is allowed.
  fog.DrawFogOnRadar(nullptr);
  QuadBatch radar;
  // The minimap's ground, 200 x 100. Spread over 4 x 2 fog cells, that makes 50 x 50 for each, so
  // cell (3, 1) lands at (150, 50).
  radar.addRect(0, 0, 200, 100, 0x336633);
  auto unit = unitAt(middleOf(0), middleOf(0));
  // The first reveal here opens (0..3, 0) and (0..2, 1): only (3, 1) stays fogged.
  fog.Update(unit.get());
  fog.DrawFogOnRadar(&radar);
  ASSERT_EQ(radar.size(), 2u);
  const QuadBatch::Item& black = radar.items()[1];
  EXPECT_TRUE(black.texture.isEmpty());
  EXPECT_EQ(black.color, 0x000000u);
  EXPECT_EQ(black.area, (platform::Rectangle{150, 50, 50, 50}));
}

TEST_F(TiledFogTest, TheDrawingIsOneBatchOfQuarterPicturesScaledToCells) {
  TiledFog fog(1024, 768, "");
  auto unit = unitAt(0, 0);
  revealAt(fog, *unit, 3, 2);
  revealAt(fog, *unit, 4, 2);
  EXPECT_EQ(fog.batch(), nullptr) << "the reveals of a tick are drawn together";
  fog.DrawIfChanged();
  ASSERT_NE(fog.batch(), nullptr);
  ASSERT_EQ(fog.numChildren(), 1);
  EXPECT_EQ(fog.getChildAt(0), fog.batch());
  EXPECT_FALSE(fog.touchable());

  // Counts the cells that show a picture, full fog included; the batch should hold one item for
  // each of them.
  auto pictures = [&fog] {
    std::size_t count = 0;
    for (const std::string& row : pictureRows(fog.cells()))
      for (char c : row) count += c != '.';
    return count;
  };
  const std::size_t drawn = pictures();
  ASSERT_EQ(fog.batch()->size(), drawn);
  // Row 1 starts with the full fog, then picture 1 (the second item).
  const QuadBatch::Item& second = fog.batch()->items()[9];
  EXPECT_EQ(second.area, (platform::Rectangle{128, 128, 128, 128}));
  EXPECT_EQ(second.texture, myAtlases::getTexture(edgeKey(1)));
  EXPECT_EQ(fog.batch()->items()[0].texture, myAtlases::getTexture(edgeKey(0)));

  // Drawn again after one more reveal, in the same batch.
  revealAt(fog, *unit, 5, 2);
  EXPECT_EQ(fog.batch()->size(), drawn) << "nothing is drawn before the frame's drawing";
  fog.DrawIfChanged();
  EXPECT_EQ(fog.batch()->size(), pictures());
  // Makes sure the last reveal changed the number of pictures; with an equal count, a batch that
  // was never refilled would pass the check above.
  EXPECT_NE(pictures(), drawn);
  EXPECT_EQ(fog.numChildren(), 1);
}

}  // namespace

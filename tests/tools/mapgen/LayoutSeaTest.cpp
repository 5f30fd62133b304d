// The map tool's rule of one sea, on small hand-drawn maps: what floats and the water the
// shipyards let their ships out on stay one body of water, fords go round it, and a map that
// cannot keep it whole is refused with the object that could not be reached.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mapgen/Description.h"
#include "mapgen/Harbour.h"
#include "mapgen/Layout.h"
#include "mapgen/Sea.h"
#include "mapgen/Terrain.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 44;

// A map of the Human campaign against one Necromant camp, its ground drawn cell by cell.
std::string describe(const std::function<char(int, int)>& ground, const std::string& objects) {
  std::ostringstream text;
  text << "size " << kWidth << " " << kHeight << "\nseed 3\ntype human 13\ngrid\n";
  for (int row = 0; row < kHeight; ++row) {
    for (int col = 0; col < kWidth; ++col) text << ground(col, row);
    text << "\n";
  }
  text << "end\n" << objects;
  return text.str();
}

// Water across the whole map on the rows from `top` to `bottom`.
std::function<char(int, int)> strait(int top, int bottom) {
  return [=](int, int row) { return row >= top && row <= bottom ? '~' : '.'; };
}

struct LaidOut {
  explicit LaidOut(const std::string& text)
      : description(parse(text)), terrain(Terrain::Generate(description)) {
    const Layout layout(description, terrain);
    placements = layout.placements();
  }
  static Description parse(const std::string& text) {
    std::istringstream in(text);
    return Description::Parse(in, "fixture");
  }

  std::vector<Placement> named(const std::string& tile) const {
    std::vector<Placement> found;
    for (const Placement& p : placements)
      if (p.tile == tile) found.push_back(p);
    return found;
  }
  // The bodies of water the ships, tankers and oil patches float on, and the shipyards' ships
  // sail from.
  std::set<int> bodiesAfloat() const {
    const Sea sea(terrain);
    std::set<int> bodies;
    for (const Placement& p : placements) {
      if (p.tile.rfind("units", 0) != 0) continue;
      const std::string name = p.tile.substr(p.tile.find('/') + 1);
      const Layout::Shape shape = Layout::ShapeOf(name);
      if (shape.surface == Kind::Surface::Water) bodies.insert(sea.body(p.col, p.row - 1));
      if (Harbour::IsShipyard(name))
        for (const Sea::Cell& cell : Harbour::Of(name, p.col, p.row, sea).water)
          bodies.insert(sea.body(cell));
    }
    return bodies;
  }
  // Whether two cells are joined by land, in four-way steps.
  bool joinedOnLand(Sea::Cell from, Sea::Cell to) const {
    std::set<Sea::Cell> seen{from};
    std::vector<Sea::Cell> open{from};
    while (!open.empty()) {
      const auto [col, row] = open.back();
      open.pop_back();
      if (Sea::Cell{col, row} == to) return true;
      for (const Sea::Cell& next : {Sea::Cell{col + 1, row}, Sea::Cell{col - 1, row},
                                    Sea::Cell{col, row + 1}, Sea::Cell{col, row - 1}})
        if (terrain.land(next.first, next.second) && !terrain.onRing(next.first, next.second) &&
            seen.insert(next).second)
          open.push_back(next);
    }
    return false;
  }

  Description description;
  Terrain terrain;
  std::vector<Placement> placements;
};

Sea::Cell cellOf(const Placement& p) {
  return {p.col, p.row};
}

TEST(LayoutSeaTest, TheFordToTheFarShoreGoesRoundTheHarboursTheShipsAndTheOil) {
  const LaidOut map(describe(strait(19, 22),
                             "base units human 12 8 shipyard=1 fleet=tanker*1 oil=1\n"
                             "base units2 necro 34 34 shipyard=1 fleet=nship*1 sites=1\n"));
  ASSERT_EQ(map.named("units/shipyard").size(), 1u);
  ASSERT_EQ(map.named("units2/nshipyard").size(), 1u);
  const std::set<int> bodies = map.bodiesAfloat();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(*bodies.begin(), 0);
  EXPECT_TRUE(map.joinedOnLand(cellOf(map.named("units/castl").front()),
                               cellOf(map.named("units2/ncastle").front())));
}

TEST(LayoutSeaTest, AShipyardByAPondGoesToTheCoastOfTheSea) {
  const auto seaAndPond = [](int col, int row) {
    return row <= 5 || (row >= 28 && row <= 30 && col >= 2 && col <= 4) ? '~' : '.';
  };
  const LaidOut map(describe(seaAndPond,
                             "base units human 12 32 shipyard=1 fleet=ship*1 oil=1\n"
                             "base units2 necro 36 18 sites=1\n"));
  const Sea sea(map.terrain);
  ASSERT_EQ(map.named("units/shipyard").size(), 1u);
  const Placement yard = map.named("units/shipyard").front();
  const Harbour::Launch launch = Harbour::Of("shipyard", yard.col, yard.row, sea);
  EXPECT_EQ(launch.fault, "");
  ASSERT_FALSE(launch.water.empty());
  for (const Sea::Cell& cell : launch.water) EXPECT_EQ(sea.body(cell), sea.largest());
  EXPECT_EQ(map.bodiesAfloat(), std::set<int>{sea.largest()});
}

// Oil at both ends of a strait that spans the map: every ford to the far shore cuts it in two.
TEST(LayoutSeaTest, AMapWhoseFarShoreCanOnlyBeReachedAcrossTheSeaIsRefused) {
  const std::string text = describe(strait(19, 21),
                                    "base units human 12 8\nbase units2 necro 34 34 sites=1\n"
                                    "oil 1 19\noil 47 20\n");
  try {
    const LaidOut map(text);
    FAIL() << "the map was laid out";
  } catch (const std::runtime_error& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("ncastle at "), std::string::npos) << refusal.what();
    EXPECT_NE(std::string(refusal.what()).find("without cutting the sea apart"), std::string::npos)
        << refusal.what();
  }
}

}  // namespace

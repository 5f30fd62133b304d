// The generated figures of the foot soldiers against the decorations the game puts on them: the
// health bar at the body's corner keeps clear of the head and leaves the figure in sight, and the
// figure stands on the side ring at its kind's offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/Statics.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Engine/myLife2.h"
#include "Engine/mySeparateImage.h"
#include "Primitives/Soldier.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"
#include "platform/Image.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "support/GeneratedArt.h"

namespace {

using platform::Point;
using platform::Rectangle;

// The shadow under a figure is fainter than this; the figure itself is not.
constexpr std::uint32_t kFigureAlpha = 100;
// The head is drawn at the figure's middle; this far around it, spikes and helmets included.
constexpr double kHeadRadius = 8;
// The share of a figure its bar may hide in any frame: a weapon or a bow swung under it.
constexpr double kMostHidden = 0.25;
// The least share of a figure over its ring when the bar covers the ring's middle.
constexpr double kOverTheRim = 0.1;

// The figure's pixels of the frame shown, in the unit's space.
std::vector<Point> figureOf(const mySeparateImage& sprite) {
  std::vector<Point> pixels;
  const platform::Texture& frame = sprite.texture();
  const platform::Bitmap& bitmap = *frame.bitmap();
  const Rectangle& region = frame.region();
  const Point corner{sprite.x() + (frame.frame() ? frame.frame()->x : 0),
                     sprite.y() + (frame.frame() ? frame.frame()->y : 0)};
  for (int y = 0; y < static_cast<int>(region.height); ++y) {
    for (int x = 0; x < static_cast<int>(region.width); ++x) {
      const std::uint32_t rgba =
          bitmap.pixelAt(static_cast<int>(region.x) + x, static_cast<int>(region.y) + y);
      if ((rgba & 0xFF) > kFigureAlpha) pixels.push_back({corner.x + x + 0.5, corner.y + y + 0.5});
    }
  }
  return pixels;
}

// The middle of the figure over all its standing headings.
Point middleOf(mySeparateImage& standing) {
  Point sum;
  double count = 0;
  for (int heading = 0; heading < standing.numFrames(); ++heading) {
    standing.ShowIndex(heading);
    for (const Point& p : figureOf(standing)) {
      sum = {sum.x + p.x, sum.y + p.y};
      ++count;
    }
  }
  return count > 0 ? Point{sum.x / count, sum.y / count} : Point{};
}

double distanceTo(const Rectangle& box, const Point& p) {
  const double dx = std::max({box.x - p.x, 0.0, p.x - box.right()});
  const double dy = std::max({box.y - p.y, 0.0, p.y - box.bottom()});
  return std::hypot(dx, dy);
}

class FootSoldierArtTest : public testing::Test {
 protected:
  // The art takes a while to load, so it stays for the suite; everything else is fresh.
  static void SetUpTestSuite() {
    Statics::ResetAll();
    GeneratedArt::load();
  }
  static void TearDownTestSuite() { Statics::ResetAll(); }

  void SetUp() override {
    Global::Scale = 1;
    WARWorld::demoMode = false;
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "art");
    record->set("GameType", myGameType::GAME_SKIRMISH1_IDC2);
    WARWorld::setOptionsMap(record);
    FootSoldierKinds::RegisterKinds();
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    world->ground()->LoadMapText(
        TmxText({"grass1.png"}, {{"g", std::vector<std::string>(10, std::string(10, 'a'))}}),
        "art");
  }
  void TearDown() override {
    world->Dispose();
    for (const FootSoldierData& row : FootSoldierKinds::All())
      MemoryManager::RegisterKind(row.code, nullptr);
  }

  // An enemy of the kind on the map, with its ring and its health bar showing.
  Soldier& enemy(const FootSoldierData& row) {
    std::shared_ptr<myUnit> unit = MemoryManager::CreateUnit(row.code, 96, 96, 2);
    world->AddObject(unit);
    unit->circle->ShowHealth(*unit);
    return dynamic_cast<Soldier&>(*unit);
  }

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
};

TEST_F(FootSoldierArtTest, TheHealthBarKeepsClearOfTheHead) {
  for (const FootSoldierData& row : FootSoldierKinds::All()) {
    Soldier& soldier = enemy(row);
    ASSERT_NE(soldier.circle->Life(), nullptr) << row.name;
    const Rectangle bar = soldier.circle->Life()->getBounds(&soldier);
    const Point middle = middleOf(*soldier.imageStop);
    EXPECT_GE(distanceTo(bar, middle), kHeadRadius)
        << row.name << " has its middle at " << middle.x << "," << middle.y;
    for (const auto& [sprite, action] : {std::pair{soldier.imageStop.get(), "standing"},
                                         std::pair{soldier.imageRun.get(), "running"},
                                         std::pair{soldier.imageFire.get(), "fighting"}}) {
      double worst = 0;
      int worstFrame = 0;
      for (int frame = 0; frame < sprite->numFrames(); ++frame) {
        sprite->ShowIndex(frame);
        const std::vector<Point> figure = figureOf(*sprite);
        ASSERT_FALSE(figure.empty()) << row.name << " " << action << " " << frame;
        double hidden = 0;
        for (const Point& p : figure) hidden += bar.contains(p.x, p.y);
        if (hidden / static_cast<double>(figure.size()) > worst) {
          worst = hidden / static_cast<double>(figure.size());
          worstFrame = frame;
        }
      }
      EXPECT_LE(worst, kMostHidden) << row.name << " " << action << " frame " << worstFrame
                                    << " is hidden that much under the bar";
    }
  }
}

TEST_F(FootSoldierArtTest, TheFigureStandsOnItsRing) {
  for (const FootSoldierData& row : FootSoldierKinds::All()) {
    Soldier& soldier = enemy(row);
    ASSERT_NE(soldier.circle->image(), nullptr) << row.name;
    const Rectangle ring = soldier.circle->image()->getBounds(&soldier);
    const Rectangle bar = soldier.circle->Life()->getBounds(&soldier);
    // The ring's picture holds its ellipse with two pixels to spare on every side.
    const Point centre{ring.x + ring.width / 2, ring.y + ring.height / 2};
    const double rx = ring.width / 2 - 2, ry = ring.height / 2 - 2;
    const auto onRing = [&](const Point& p) {
      return std::hypot((p.x - centre.x) / rx, (p.y - centre.y) / ry) <= 1;
    };
    const Point middle = middleOf(*soldier.imageStop);
    if (!bar.contains(centre.x, centre.y)) {
      EXPECT_TRUE(onRing(middle)) << row.name << " stands at " << middle.x << "," << middle.y
                                  << ", its ring's middle is " << centre.x << "," << centre.y;
      continue;
    }
    // Where the bar covers the ring's middle, the figure stands at the rim, partly over the ring.
    double over = 0, all = 0;
    for (int heading = 0; heading < soldier.imageStop->numFrames(); ++heading) {
      soldier.imageStop->ShowIndex(heading);
      for (const Point& p : figureOf(*soldier.imageStop)) {
        over += onRing(p);
        ++all;
      }
    }
    EXPECT_GE(over, kOverTheRim * all) << row.name << ": " << over << " of " << all;
  }
}

}  // namespace

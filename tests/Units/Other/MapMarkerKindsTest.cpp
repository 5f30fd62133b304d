/*
 * Zones, craters, titles, command markers, dust and lamps are created by code and followed to
 * their end. Zones react to a unit crushing them and can win or lose the mission through the rules
 * world. Craters, titles and command markers live for a number of world ticks, while dust and
 * lamps count loops of an animation on the main juggler. The two groups therefore need different
 * clocks: tick for the first and loopsUntilDead for the second.
 */
#include "Units/Other/MapMarkerKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/myGameType.h"
#include "Units/EndRulesKit.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Crater.h"
#include "Units/Nature/Dust.h"
#include "Units/Other/CommandSignal.h"
#include "Units/Other/RedLamp.h"
#include "Units/Other/Title.h"
#include "Units/Other/Zone.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "platform/Texture.h"
#include "support/FreshStatics.h"

namespace {

using Kind = RuleUnit::Kind;
using M = MemoryManager;

class MapMarkerKindsTest : public FreshStatics {
 protected:
  void SetUp() override { MapMarkerKinds::RegisterKinds(); }

  // The local shared pointer ends with the call, so the returned raw pointer relies on the world
  // keeping the object. It is null if the code made an object of another class.
  template <typename T>
  T* create(int32_t code, int32_t side = -1, const std::optional<std::string>& id = {}) {
    auto object = M::CreateUnit(code, 0, 0, side, id);
    game.world->AddObject(object);
    return dynamic_cast<T*>(object.get());
  }
  void tick(int count) {
    for (int i = 0; i < count; ++i) game.world->UpdateGame();
  }

  EndRulesWorld game{myGameType::GAME_SIMPLEAI_IDC5};
};

TEST_F(MapMarkerKindsTest, ALocalWarUnitInAZone1CompletesTheMissionOnceAfterAnEnemyPassed) {
  RuleUnit* own = game.add(1, Kind::WarUnit);
  Zone* zone = create<Zone>(M::cZone, 3, "zone1");
  ASSERT_NE(zone, nullptr);
  // The 3 passed as the side does not become the zone's side, which is -1.
  EXPECT_EQ(zone->IdCommand, -1);
  EXPECT_TRUE(zone->Crush(*game.add(2, Kind::WarUnit)));
  EXPECT_FALSE(zone->Dead()) << "an enemy passes through";
  // Crush answers true for friend and enemy alike, so the return value does not tell whether the
  // zone was triggered; its death does.
  EXPECT_TRUE(zone->Crush(*own));
  EXPECT_TRUE(zone->Dead());
  // The zone is already dead, so this second crossing must not end the mission again or show
  // another banner.
  zone->Crush(*own);
  EXPECT_EQ(game.ending(), "won");
  EXPECT_EQ(game.banners(), 1);
}

TEST_F(MapMarkerKindsTest, OnlyALocalFightingUnitTriggersAZone) {
  struct Case {
    std::string name;
    std::string id;
    int32_t side;
    Kind kind;
    bool zoneEnds;
    std::string ending;
  };
  for (const Case& c : {Case{"zone2 fails", "zone2", 1, Kind::WarUnit, true, "lost"},
                        Case{"another side's unit", "zone1", 2, Kind::WarUnit, false, "none"},
                        Case{"a neutral unit", "zone1", -1, Kind::WarUnit, false, "none"},
                        Case{"not a fighting unit", "zone1", 1, Kind::Other, false, "none"},
                        Case{"a building", "zone1", 1, Kind::Building, false, "none"}}) {
    SCOPED_TRACE(c.name);
    // Each case gets its own rules world, since an ending reached in one would otherwise carry
    // over to the next.
    EndRulesWorld world(myGameType::GAME_SIMPLEAI_IDC5);
    world.add(1, Kind::WarUnit);
    RuleUnit* mover = world.add(c.side, c.kind, 7);
    auto zone = std::make_shared<Zone>(0, 0, c.id);
    world.world->AddObject(zone);
    zone->Crush(*mover);
    EXPECT_EQ(zone->Dead(), c.zoneEnds);
    EXPECT_EQ(world.ending(), c.ending);
  }
}

TEST_F(MapMarkerKindsTest, CraterLooks) {
  struct Case {
    int32_t look;
    std::string key;
  };
  // The look -1 gives the same picture as look 6, so a value below the range still has a valid
  // key.
  for (const Case& c :
       {Case{0, "382a000"}, Case{1, "385a000"}, Case{2, "386a001"}, Case{3, "387a002"},
        Case{4, "383a000"}, Case{5, "388a000"}, Case{6, "384a001"}, Case{-1, "384a001"}})
    EXPECT_EQ(Crater::TextureKey(c.look), c.key) << c.look;
}

TEST_F(MapMarkerKindsTest, ACraterLasts990TicksAndIsPooled) {
  Crater* crater = create<Crater>(M::cCrater, 4);
  ASSERT_NE(crater, nullptr);
  // For a crater the side argument carries the look, here 4, and the object itself stays neutral
  // at -1.
  EXPECT_EQ(crater->type, 4);
  EXPECT_EQ(crater->IdCommand, -1);
  // One tick before the end the crater must still be alive; the 990th tick kills it and puts it in
  // the pool.
  tick(989);
  EXPECT_FALSE(crater->Dead());
  tick(1);
  EXPECT_TRUE(crater->Dead());
  EXPECT_TRUE(M::IsIndexInCash(crater->ItemIndex()));
}

TEST_F(MapMarkerKindsTest, ATitleStays90Ticks) {
  Title* title = create<Title>(M::cTitle, -1, "Farm 2");
  ASSERT_NE(title, nullptr);
  tick(89);
  EXPECT_FALSE(title->Dead());
  tick(1);
  EXPECT_TRUE(title->Dead());
}

TEST_F(MapMarkerKindsTest, ACommandMarkerStepsForwardThenBackOnReuse) {
  // The marker's three frames must exist before it is created.
  for (int i = 0; i < 3; ++i)
    myAtlases::AddTexture("381a00" + std::to_string(i), platform::Texture::fromSize(9, 9));
  auto* marker = create<CommandSignal>(M::cCommandSignalRed);
  ASSERT_NE(marker, nullptr);
  // A frame lasts three ticks: frame 2 is reached after six, and three more end the marker.
  tick(6);
  EXPECT_EQ(marker->frame(), 2);
  tick(3);
  EXPECT_TRUE(marker->Dead());
  // The direction flips at the end of a life and is kept in the pooled object, so the next life
  // runs the other way. Stepping back from frame 2, it shows frame 1 after three ticks.
  EXPECT_EQ(marker->direction, -1);

  auto* again = create<CommandSignal>(M::cCommandSignalRed);
  ASSERT_EQ(again, marker) << "red markers come back from the pool";
  tick(3);
  EXPECT_EQ(again->frame(), 1);
}

}  // namespace

namespace {

// Two frames a loop on the main clock, so each loop is two frame times.
class LoopingMarkerTest : public MapMarkerKindsTest {
 protected:
  // The kinds are registered first, then each marker gets the two frames that make up one loop.
  void SetUp() override {
    MapMarkerKindsTest::SetUp();
    for (const char* key : {"771a000", "771a001", "41a000", "41a001", "40a000", "40a001"})
      myAtlases::AddTexture(key, platform::Texture::fromSize(8, 8));
  }

  // Runs the main clock one frame time at a time until the object dies; the loops it played.
  static int loopsUntilDead(myUnit& object) {
    int frames = 0;
    // The cap stops an object that never dies; it would then report 500 loops and fail the
    // comparison.
    while (!object.Dead() && frames < 1000) {
      // World ticks play no part here. Each pass advances the shared main juggler by a twelfth of
      // a second, which is one frame.
      platform::Juggler::main().advanceTime(1.0 / 12);
      ++frames;
    }
    return frames / 2;
  }
};

TEST_F(LoopingMarkerTest, DustEndsAfterItsExtraLoopsAndTwoMore) {
  for (int32_t extra : {3, 14}) {
    SCOPED_TRACE(extra);
    auto dust = M::CreateUnit(M::cDust, 0, 0);
    // The extra loops are set before the dust joins the world, which is why create, which adds the
    // object at once, is not used. With 3 extra the dust plays 5 loops, with 14 it plays 16.
    static_cast<Dust&>(*dust).numIndex = extra;
    game.world->AddObject(dust);
    EXPECT_EQ(loopsUntilDead(*dust), extra + 2);
  }
}

TEST_F(LoopingMarkerTest, ALampBlinks31LoopsAndOnlySideMinusOneIsRed) {
  auto* red = create<RedLamp>(M::cRedLamp, -1);
  // Neither 666 nor an ordinary side such as 2 makes a lamp red.
  auto* blue = create<RedLamp>(M::cRedLamp, 666);
  auto* other = create<RedLamp>(M::cRedLamp, 2);
  EXPECT_TRUE(red->red());
  EXPECT_FALSE(blue->red());
  EXPECT_FALSE(other->red());
  // 31 loops of two frames are 62 passes of the clock.
  EXPECT_EQ(loopsUntilDead(*red), 31);
}

}  // namespace

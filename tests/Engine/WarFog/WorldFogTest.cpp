// The world's fog: made once the map is placed, revealed through the world by the local side's
// units, drawn once a frame, and taken down with the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/QuadBatch.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/WarFog/FogTestKit.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

namespace {

class WorldFogTest : public FreshStatics {
 protected:
  void SetUp() override {
    Global::Scale = 1;
    addEdgePictures();
    // The map text below names this picture as its tile.
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(32, 32));
  }
  void TearDown() override {
    // The pointer is empty if a test never called start.
    if (world) world->Dispose();
  }

  // A 32 x 24 cell map: 8 x 6 fog cells.
  TiledFog* start(int32_t gameType, const std::string& fogText = "") {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "testmap");
    record->set("GameType", gameType);
    WARWorld::setOptionsMap(record);
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    // Set before the map is loaded, because the fog is made during loading and takes up the saved
    // text then.
    world->fogState = fogText;
    container->addChild(world);
    stage.addChild(container);
    world->ground()->LoadMapText(
        TmxText({"grass1.png"}, {{"terrain", std::vector<std::string>(24, std::string(32, 'a'))}}),
        "test");
    // The world keeps the fog; this plain pointer is of no use once the world is disposed of.
    return world->warFog();
  }

  // Members are destroyed in reverse order, so the fixture lets go of its world before the
  // juggler, container and stage the world was built with.
  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
};

TEST_F(WorldFogTest, TheLocalSidesRevealsOfATickAreDrawnTogetherAfterIt) {
  TiledFog* fog = start(myGameType::GAME_SIMPLEAI_IDC2);
  ASSERT_NE(fog, nullptr);
  EXPECT_EQ(fog->cells().columns(), 8);
  EXPECT_EQ(fog->cells().rows(), 6);
  EXPECT_EQ(fog->batch(), nullptr) << "nothing revealed, nothing drawn";

  auto stranger = unitAt(middleOf(6), middleOf(4), 2);
  // No side is named here, so a side 2 unit neither reveals nor asks for a drawing.
  world->UpdateFog(stranger.get());
  EXPECT_FALSE(fog->needsDrawing());
  auto own = unitAt(middleOf(1), middleOf(1));
  world->UpdateFog(own.get());
  own->setPosition(middleOf(2) - 5, middleOf(1) - 5);
  world->UpdateFog(own.get());
  // A team-mate's unit reveals when its side is named.
  world->UpdateFog(stranger.get(), 2);
  EXPECT_EQ(fog->batch(), nullptr);
  // The frame draws the reveals made so far in one go and clears the request.
  world->UpdateGame();
  ASSERT_NE(fog->batch(), nullptr);
  EXPECT_FALSE(fog->needsDrawing());
  // IsVisible answers whether a point lies under fog: false at the two places revealed above, true
  // in the far corner.
  EXPECT_FALSE(fog->IsVisible(middleOf(6), middleOf(4)));
  EXPECT_FALSE(fog->IsVisible(middleOf(2), middleOf(1)));
  EXPECT_TRUE(fog->IsVisible(middleOf(7), middleOf(0)));

  // The fog lies over the map's layers, below the markers.
  ASSERT_EQ(fog->parent(), world.get());
  EXPECT_EQ(world->getChildIndex(fog) + 1, world->getChildIndex(world->layerOf(WARWorld::LAYER0)));
}

TEST_F(WorldFogTest, ARestoredGameDrawsItsSavedFogAndABrokenOneStartsFresh) {
  // The same 1024 x 768 pixels as the map made by start, so both grids are 8 x 6.
  TiledFog saved(32 * 32, 24 * 32, "");
  auto own = unitAt(middleOf(4), middleOf(3));
  saved.Update(own.get());
  const std::string text = saved.GetXmlState();

  TiledFog* fog = start(myGameType::GAME_SIMPLEAI_IDC2, text);
  ASSERT_NE(fog, nullptr);
  EXPECT_EQ(fogRows(fog->cells()), fogRows(saved.cells()));
  // A restored fog is drawn while the map loads, without waiting for UpdateGame.
  EXPECT_NE(fog->batch(), nullptr);
  // The text is used up by the restore.
  EXPECT_TRUE(world->fogState.empty());
  world->Dispose();

  // Unreadable text gives a wholly fogged grid, yet it is drawn at once, whereas a new game with
  // no text has no batch until its first reveal.
  fog = start(myGameType::GAME_SIMPLEAI_IDC2, "not a fog");
  ASSERT_NE(fog, nullptr);
  EXPECT_EQ(fogRows(fog->cells()), std::vector<std::string>(6, "xxxxxxxx"));
  EXPECT_NE(fog->batch(), nullptr);
}

}  // namespace

// The ground's scrolling background: made once from the layer "anim1", below everything else of
// the ground, and scrolled by the ground's tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/AnimatedBackGround.h"
#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/GroundBatch.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Image.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

namespace {

// A map letter picks the picture at its place in this list: a is grass1, b is missing, c is waves,
// and so on; a dot is an empty cell.
const std::vector<std::string> kPictures = {"grass1.png", "missing.png", "waves.png",
                                            "cliff_kalmora_gr/clouds.png", "cloud.png"};

class GroundBackgroundTest : public FreshStatics {
 protected:
  void SetUp() override {
    Global::Scale = 1;
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "testmap");
    record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
    WARWorld::setOptionsMap(record);
    // Textures are registered without the extension, so "waves.png" is found as "waves". The
    // picture "missing" deliberately gets none, which makes b a tile that cannot be drawn.
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(32, 32));
    myAtlases::AddTexture("waves", platform::Texture::fromSize(64, 64));
    myAtlases::AddTexture("clouds", platform::Texture::fromSize(32, 32));
    myAtlases::AddTexture("cloud", platform::Texture::fromSize(32, 32));
  }
  void TearDown() override {
    // The world is null if a test ends before load. A test may also have disposed of it already,
    // so Dispose has to bear a second call.
    if (world) world->Dispose();
  }

  // Puts a new world on the stage before its map is read. The returned ground belongs to that
  // world, so the reference must not be used once another load has replaced it.
  Ground& load(const std::string& text) {
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    world->ground()->LoadMapText(text, "test");
    return *world->ground();
  }

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
};

TEST_F(GroundBackgroundTest, TheFirstTileWithAPictureMakesTheOneBackgroundUnderEverything) {
  // 8 x 5 cells: 256 x 160 pixels, so five strips of two 64-pixel pictures.
  Ground& ground = load(
      TmxText(kPictures, {{"anim1", {"........", ".b......", "...c...d", "........", "....c..."}},
                          {"anim", {"........", "........", "e.......", "........", "........"}},
                          {"terrain", std::vector<std::string>(5, "aa..aaaa")}}));
  // The b in the second row comes first but has no texture, so the c in the third row supplies the
  // picture. The later d and c make no further background.
  AnimatedBackGround* background = ground.background();
  ASSERT_NE(background, nullptr);
  ASSERT_EQ(background->strips().size(), 5u);
  EXPECT_EQ(background->strips().front().size(), 2u);
  EXPECT_EQ(background->strips().front().front()->texture(), myAtlases::getTexture("waves"));
  // The background's tiles are no terrain.
  EXPECT_EQ(ground.terrain()->size(), 5u * 6u);
  ASSERT_EQ(ground.numChildren(), 3);
  EXPECT_EQ(ground.getChildAt(0), background);
  EXPECT_EQ(ground.getChildAt(1), ground.drifting());
  EXPECT_EQ(ground.getChildAt(2), ground.terrain());

  // The image belongs to the background's strips, so it is read only before the ground is disposed
  // of. Three ticks move it 6 pixels left while the drifting pictures go 1.5 to the right.
  const platform::Image& corner = *background->strips().front().front();
  for (int tick = 0; tick < 3; ++tick) ground.UpdateWorld();
  EXPECT_EQ(corner.x(), -6);
  EXPECT_DOUBLE_EQ(ground.drifting()->x(), 1.5) << "the drifting pictures sway on beside it";

  ground.Dispose();
  EXPECT_EQ(ground.background(), nullptr);
  EXPECT_EQ(ground.numChildren(), 0);
}

TEST_F(GroundBackgroundTest, WithoutAPictureOrALayerThereIsNoBackground) {
  // The three maps have a layer "anim1" whose tiles lack a texture, no such layer, and a layer
  // "-anim1" whose picture exists but whose name does not match exactly.
  const std::vector<std::pair<std::string, std::vector<std::string>>> maps[] = {
      {{"anim1", {"bb", "bb"}}, {"terrain", {"aa", "aa"}}},
      {{"terrain", {"aa", "aa"}}},
      {{"-anim1", {"cc", "cc"}}, {"terrain", {"aa", "aa"}}}};
  for (const auto& layers : maps) {
    Ground& ground = load(TmxText(kPictures, layers));
    EXPECT_EQ(ground.background(), nullptr);
    // A tick must also work with no background to scroll.
    ground.UpdateWorld();
    ASSERT_EQ(ground.numChildren(), 1);
    EXPECT_EQ(ground.getChildAt(0), ground.terrain());
    // The old world is disposed of before the next round's load replaces it in the same container.
    world->Dispose();
  }
}

}  // namespace

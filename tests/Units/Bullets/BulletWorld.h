#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Global.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Menu/myOptions.h"
#include "Units/Bullets/BulletKinds.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "platform/Texture.h"
#include "support/FreshStatics.h"

// A world on a stage with a hand-stepped clock, the projectile and effect kinds registered and
// tiny stand-in pictures for every texture they use.
class BulletWorld : public FreshStatics {
 protected:
  void SetUp() override {
    Global::Scale = 1;
    for (const char* key :
         {"447a000", "403a000", "401a000", "400a002", "404a000", "845a000", "849a000", "341a000"})
      myAtlases::AddTexture(key, platform::Texture::fromSize(8, 8));
    for (const char* sequence : {"450a", "451a", "452a", "453a", "454a"})
      for (int frame = 0; frame < kFrames; ++frame)
        myAtlases::AddTexture(sequence + std::string("00") + std::to_string(frame),
                              platform::Texture::fromSize(8, 8));
    BulletKinds::RegisterKinds();
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "bullets");
    record->set("GameType", myGameType::GAME_SKIRMISH1_IDC2);
    WARWorld::setOptionsMap(record);
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
  }
  void TearDown() override { world->Dispose(); }

  // A ready unit of 10 x 10 pixels centred on (x, y).
  TestUnit& place(const std::string& name, double x, double y, int32_t side = 2,
                  int32_t layer = WARWorld::LAYER1) {
    // The unit is placed by its top left corner, so half its size is taken off: a centre of (100,
    // 100) gives (95, 95).
    auto unit = makeTestUnit(name, MemoryManager::cWarrior, layer, x - 5, y - 5, side);
    unit->setM_ready(true);
    world->AddObject(unit);
    return *unit;
  }

  void ticks(int count) {
    for (int i = 0; i < count; ++i) world->UpdateGame();
  }

  // The tests use this as the sign that an effect is still running, since one that has ended
  // leaves the layer.
  bool inTopLayer(const myUnit& unit) const {
    return unit.parent() == world->layerOf(WARWorld::LAYER4);
  }

  static constexpr int kFrames = 10;
  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
};

#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Global.h"
#include "Engine/MissionRecord.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "assetgen/FrameCounts.h"
#include "framework/SocketCommandSink.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "platform/Texture.h"
#include "support/FreshStatics.h"
#include "support/WalledField.h"

// A headless world of 40 x 40 cells for the tests of a family of kinds: the fixture names its
// map, adds the fake art its kinds look up and may lay another field or register fewer kinds.
// Sounds are recorded.
class KindWorld : public FreshStatics {
 protected:
  using M = MemoryManager;
  static constexpr int kCells = 40;

  explicit KindWorld(const char* mapName) : mapName_(mapName) {}

  void SetUp() override {
    Global::Scale = 1;
    setGameType(myGameType::GAME_TANK);
    addArt();
    registerKinds();
    myUnit::soundPlayer = [this](int32_t id) { sounds.push_back(id); };
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    // Orders leave through the socket, as in the game, so that a test can read what it got.
    world->setCommandSink(&SocketCommandSink::shared());
    container->addChild(world);
    stage.addChild(container);
    layField();
  }
  void TearDown() override {
    if (world) world->Dispose();
    platform::Juggler::main().purge();
  }

  virtual void addArt() = 0;
  virtual void registerKinds() { UnitKinds::RegisterAll(); }
  // A field of grass whose edge is rock.
  virtual void layField() { LoadWalledField(*world, kCells, mapName_); }

  void setGameType(int32_t type) const {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", mapName_);
    record->set("GameType", type);
    WARWorld::setOptionsMap(record);
  }

  // Pictures `prefix` 000 to `count` - 1 of a frame sequence.
  static void addFrames(const std::string& prefix, int count, int size = 8) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d", prefix.c_str(), i);
      myAtlases::AddTexture(name, platform::Texture::fromSize(size, size));
    }
  }
  static void addPicture(const char* key, int size = 8) {
    myAtlases::AddTexture(key, platform::Texture::fromSize(size, size));
  }

  // The stop, run, fire and death sequences of a foot soldier.
  static void addFootSoldier(const char* stop, const char* run, const char* fire,
                             const char* death) {
    using C = FrameCounts;
    addFrames(stop, C::kFootHeadings);
    addFrames(run, C::kFootHeadings * C::kRunPerHeading);
    addFrames(fire, C::kFootHeadings * C::kFirePerHeading);
    addFrames(death, C::kFootHeadings * C::kDeathPerHeading);
  }

  // The Warrior, the Knight, the Archer and the Skeleton.
  static void addFootSoldiers() {
    addFootSoldier("78a", "77a", "75a", "74a");
    addFootSoldier("66a", "65a", "63a", "62a");
    addFootSoldier("57a", "56a", "54a", "53a");
    addFootSoldier("100a", "99a", "97a", "96a");
  }

  static void moveCentre(myUnit& unit, double cx, double cy) {
    const myPoint centre = unit.GetCenterPoint();
    unit.setPosition(unit.x() + cx - centre.x, unit.y() + cy - centre.y);
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) world->UpdateGame();
  }

  bool listed(const myUnit& unit) const {
    return std::find(world->unitList.begin(), world->unitList.end(), &unit) !=
           world->unitList.end();
  }

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
  std::vector<int32_t> sounds;

 private:
  const char* mapName_;
};

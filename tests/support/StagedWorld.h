#pragma once

#include <memory>

#include "Engine/WARWorld.h"
#include "framework/SocketCommandSink.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

// The base of a fixture that loads maps into a headless world on a stage, one world at a time:
// each fresh world takes the place of the one before.
class StagedWorld : public FreshStatics {
 protected:
  void TearDown() override {
    if (world) world->Dispose();
  }

  WARWorld& freshWorld() {
    if (world) {
      world->Dispose();
      container->removeChild(world.get());
    }
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    // Orders leave through the socket, as in the game, so that a test can read what it got.
    world->setCommandSink(&SocketCommandSink::shared());
    container->addChild(world);
    stage.addChild(container);
    return *world;
  }

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
};

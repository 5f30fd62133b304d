#pragma once

#include <memory>

#include "Engine/WARWorld.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/DeferredQueue.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"

// Runs `play` on a headless world on a stage, then brings it down whole: the world, its stage,
// every unit made, every atlas added and the mission record, so the next input starts clean.
// What an input makes is freed within it: after an input that allocated more than it freed,
// libFuzzer runs it again under a leak check, which made the world targets crawl.
template <typename Play>
void PlayFuzzWorld(Play&& play) {
  {
    platform::Stage stage{1024, 768};
    auto container = std::make_shared<platform::ScrollContainer>(1024, 768);
    platform::Juggler juggler;
    auto world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    play(*world);
    world->Dispose();
    platform::DeferredQueue::run();
  }
  MemoryManager::NewGame();
  myAtlases::Reset();
  WARWorld::setOptionsMap(nullptr);
  platform::DeferredQueue::run();
}

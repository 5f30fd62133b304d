#pragma once

#include <memory>

#include "Engine/Game.h"
#include "Engine/MissionRecord.h"
#include "Engine/TinyAssets.h"
#include "Engine/WARWorld.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "platform/DeferredQueue.h"
#include "platform/Event.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

// A running game on a bare stage, with the small test pictures: the display root with a world
// on the map "m1", stepped by stage frames.
class RunningGame : public FreshStatics {
 protected:
  RunningGame() {
    myOptions::Hello = 0;
    game = std::make_shared<Game>(Game::Screen{}, juggler);
    stage->addChild(game);
    for (int step = 0; step < 10 && !game->menu(); ++step) juggler.advanceTime(1.0 / 30);
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "m1");
    WARWorld::setOptionsMap(record);
    platform::Log::startCapture();
    game->StartGame("m1");
    platform::Log::stopCapture();
    game->Start();
  }
  ~RunningGame() override {
    while (SimpleRedWindow* open = SimpleRedWindow::GetSimpleRedWindowInstance()) open->Dispose();
    stage->removeChildren(0, -1, true);
    game.reset();
    platform::DeferredQueue::run();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      juggler.advanceTime(1.0 / 30);
      platform::Juggler::main().advanceTime(1.0 / 30);
      stage->advanceTime(1.0 / 30);
      platform::DeferredQueue::run();
    }
  }
  static void press(platform::DisplayObject& button) {
    platform::Event triggered(platform::Event::TRIGGERED, true);
    button.dispatchEvent(triggered);
  }

  // First, so the pictures are there before the game is made.
  TinyAssets assets;
  platform::Juggler juggler;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
  std::shared_ptr<Game> game;
};

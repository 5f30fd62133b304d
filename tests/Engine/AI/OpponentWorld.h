#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Units/BuildingWorld.h"
#include "Units/MemoryManager.h"
#include "Units/WorkerUnit.h"
#include "framework/Sound/SoundManager.h"
#include "platform/FakeAudio.h"
#include "support/QueuedOrders.h"

// The building world with one computer opponent of side 2 that has no delay, and a sound
// manager over a recording output, so that the music it asks for can be heard.
class OpponentWorld : public BuildingWorld {
 protected:
  using M = MemoryManager;
  static constexpr int32_t kSide = 2;

  void SetUp() override {
    BuildingWorld::SetUp();
    addWorkerArt();
    SoundManager::getInstance();
    enemy = std::make_shared<EnemyAI>(kSide);
    world->AddEnemy(enemy);
  }

  // A worker of the side at (x, y), set to a work kind.
  WorkerUnit& worker(int32_t code, double x, double y, int32_t side = kSide,
                     int32_t work = WorkerUnit::cGOLD) {
    auto& made = dynamic_cast<WorkerUnit&>(soldier(code, x, y, side));
    made.workTarget = work;
    return made;
  }
  std::vector<WorkerUnit*> workers(int32_t code, int n, int32_t side = kSide) {
    std::vector<WorkerUnit*> made;
    for (int i = 0; i < n; ++i) made.push_back(&worker(code, 200 + 30 * i, 900, side));
    return made;
  }
  // Foot soldiers of the side in a row.
  std::vector<myUnit*> army(int32_t code, int n, int32_t side = kSide, double y = 1000) {
    std::vector<myUnit*> made;
    for (int i = 0; i < n; ++i) made.push_back(&soldier(code, 100 + 25 * i, y, side));
    return made;
  }
  // The opponent's clock one tick before `tick`, then that tick.
  void updateAt(int32_t tick) {
    enemy->MyTime = tick - 1;
    enemy->Update();
  }
  static void setMoney(int32_t side, double gold, double wood) {
    money(side, gold - resource(side, InformPanel::PGold),
          wood - resource(side, InformPanel::PWood));
  }

  // The stem of the music file asked for last, or empty.
  std::string music() const {
    return audio.music.empty() ? "" : audio.music.back().file.stem().string();
  }

  platform::FakeAudio audio;
  std::shared_ptr<EnemyAI> enemy;

 private:
  // Each faction's walks, stand, strokes and death, so that a worker's stroke lands.
  static void addWorkerArt() {
    constexpr int kHeadings = FrameCounts::kFootHeadings;
    for (const auto& art : {std::array{"70a", "71a", "72a", "73a", "68a", "67a"},
                            std::array{"104a", "105a", "106a", "107a", "102a", "101a"}}) {
      for (int i = 0; i < 3; ++i) frames(art[i], kHeadings * FrameCounts::kRunPerHeading);
      frames(art[3], kHeadings);
      frames(art[4], kHeadings * FrameCounts::kWorkPerHeading);
      frames(art[5], kHeadings * FrameCounts::kDeathPerHeading);
    }
  }
  static void frames(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d", prefix.c_str(), i);
      myAtlases::AddTexture(name, platform::Texture::fromSize(8, 8));
    }
  }
};

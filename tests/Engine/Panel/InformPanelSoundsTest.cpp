// The top bar's shortages reach the advisor, whose clock runs on the top bar's frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Panel/InformPanel.h"
#include "framework/Sound/PanelSounds.h"
#include "framework/Sound/SoundFixture.h"

namespace {

constexpr int kLocal = 1;

class InformPanelSoundsTest : public SoundFixture {
 protected:
  void SetUp() override {
    loadAll();
    // Gives the local side the stock of 100 that the needs below are measured against.
    InformPanel::Increase(100, InformPanel::PGold, kLocal);
  }
  std::vector<std::string> heard() const {
    std::vector<std::string> names;
    for (const auto& play : audio.plays) names.push_back(play.name);
    return names;
  }
  static void barFrames(int count) {
    for (int i = 0; i < count; ++i) InformPanel::Update();
  }
};

// A need equal to the stock is silent, one more speaks.
TEST_F(InformPanelSoundsTest, AShortageSpeaksTheAdvisorsLineOncePerFifteenSecondsOfBarFrames) {
  EXPECT_EQ(InformPanel::GetResource(kLocal, InformPanel::PGold, 100), 100);
  EXPECT_TRUE(heard().empty()) << "enough is no shortage";
  InformPanel::GetResource(kLocal, InformPanel::PGold, 101);
  EXPECT_EQ(heard(),
            std::vector<std::string>{name(SoundManager::S_hum_More_HUMAN_More_gold_is_required)});
  // The pause has to be exceeded: after exactly DIF_SOUND frames the line is still held back, and
  // one frame later it is heard a second time.
  barFrames(PanelSounds::DIF_SOUND);
  EXPECT_EQ(PanelSounds::EventTime, PanelSounds::DIF_SOUND);
  SoundManager::IUpdate();
  InformPanel::GetResource(kLocal, InformPanel::PGold, 101);
  EXPECT_EQ(heard().size(), 1u);
  barFrames(1);
  InformPanel::GetResource(kLocal, InformPanel::PGold, 101);
  EXPECT_EQ(heard().size(), 2u);
}

// Both calls ask for more than there is: side 2 has 100 of 1000, the local technology 0 of 1000.
// The side and the kind keep them silent.
TEST_F(InformPanelSoundsTest, OtherSidesAndTheTechnologyNeverSpeak) {
  InformPanel::GetResource(2, InformPanel::PGold, 1000);
  InformPanel::GetResource(kLocal, InformPanel::PTech, 1000);
  EXPECT_TRUE(heard().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "Engine/Global.h"
#include "Engine/MissionRecord.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/PointsControll.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "platform/Bitmap.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/RenderTarget.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"
#include "support/GeneratedArt.h"
#include "support/ScopedEnv.h"

namespace {

constexpr int kLocal = 1;
constexpr int kWidth = 1280;
constexpr int kHeight = 100;

// The columns of a picture in which something is drawn, as [first, last]; first > last when none.
std::pair<int, int> drawnColumns(const platform::Bitmap& picture) {
  int first = picture.width(), last = -1;
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      if (picture.pixelAt(x, y) >> 24) {
        first = std::min(first, x);
        last = std::max(last, x);
        break;
      }
  return {first, last};
}

// The top bar of a mission at 1280 x 720, drawn with the generated art.
class InformPanelScreenshotTest : public FreshStatics {
 protected:
  void SetUp() override {
    ASSERT_EQ(GeneratedArt::load().completions, 1);
    // A desktop screen, as in a 1280 x 720 window.
    Global::Scale = Global::ScaleForDpi(96);
    auto record = std::make_shared<MissionRecord>();
    record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
    WARWorld::setOptionsMap(record);
    platform::Log::startCapture();
    world = std::make_shared<WARWorld>(0, 0, nullptr, false, juggler);
    stage->addChild(world);
    platform::Log::stopCapture();
  }
  void TearDown() override {
    world->Dispose();
    platform::Juggler::main().purge();
  }
  // Bar frames with their animations, until the counters have counted up and sorted themselves.
  void settle() {
    for (int i = 0; i < 700; ++i) {
      InformPanel::Update();
      platform::Juggler::main().advanceTime(1.0 / 30);
      juggler.advanceTime(1.0 / 30);
    }
  }
  static void setTo(double amount, int32_t kind) {
    InformPanel::Increase(amount - InformPanel::GetResource(kLocal, kind), kind, kLocal);
  }

  ScopedEnv app{"BREVORN_APP_DIR", std::string(BREVORN_DEFAULT_APP_DIR)};
  platform::Juggler juggler;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(kWidth, 720);
  std::shared_ptr<WARWorld> world;
};

// Each counter draws its glass, icon and digits within the room the bar gives it, so the digits
// never run under the next counter's icon.
TEST_F(InformPanelScreenshotTest, FourDigitAmountsAndATwoDigitArmyStayWithinTheirCounters) {
  setTo(4321, InformPanel::PPoints);
  setTo(8888, InformPanel::PGold);
  setTo(1000, InformPanel::PWood);
  setTo(30, InformPanel::PArmy);
  setTo(20, InformPanel::PUnits);
  setTo(7777, InformPanel::POil);
  settle();
  InformPanel* bar = InformPanel::getInstance();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->counter(InformPanel::PArmy)->number()->text(), "30/20");
  EXPECT_EQ(bar->counter(InformPanel::PWood)->number()->text(), "1000");

  const double room = InformPanel::DX * Global::Scale;
  for (int32_t kind : {InformPanel::PPoints, InformPanel::PGold, InformPanel::PWood,
                       InformPanel::PArmy, InformPanel::POil}) {
    SCOPED_TRACE(kind);
    const PointsControll& counter = *bar->counter(kind);
    platform::RenderTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.valid());
    target.draw(counter);
    const auto [first, last] = drawnColumns(*target.finish());
    ASSERT_LE(first, last) << "the counter draws";
    EXPECT_GE(first, counter.x());
    EXPECT_LT(last, counter.x() + room) << "its number ends before the next counter's room";
  }

  // The whole bar, for a look when BREVORN_SHOTS names a folder.
  platform::RenderTarget whole(kWidth, kHeight);
  whole.draw(*bar);
  if (const char* folder = std::getenv("BREVORN_SHOTS"); folder && *folder)
    whole.finish()->savePng(std::string(folder) + "/top-bar.png");
}

}  // namespace

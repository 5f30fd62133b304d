/*
 * Exercises the application entry on a headless runtime, from the windowed-mode choice at start to
 * the handling of stage events. The fixture builds the runtime and the entry; the tests step
 * frames by hand until the menu exists, dispatch keyboard, resize and activation events to the
 * stage, and read the effect from the game, the world, the fake audio or the settings. Dialogs
 * opened by a test write the handlers they receive into one shared list, so calls can be compared
 * in order across windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Main.h"
#include "Engine/MissionRecord.h"
#include "Engine/TinyAssets.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/DynamicMenu.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "platform/DeferredQueue.h"
#include "platform/FakeAudio.h"
#include "platform/Folders.h"
#include "platform/Juggler.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

namespace fs = std::filesystem;
using platform::KeyboardEvent;
using platform::KeyCodes;
using Policy = platform::ScrollContainer::ScrollPolicy;

namespace {

// The marker is an empty file, so its presence decides and not its content. An explicit argument
// wins both ways: true without the marker, false with it. A leftover marker would spoil the first
// check, hence the removal up front.
TEST(MainWindowMode, TheMarkerFileAloneDecidesUnlessTheCommandLineChooses) {
  const fs::path marker = platform::Folders::storage() / Main::WindowMarker;
  fs::remove(marker);
  EXPECT_FALSE(Main::WindowedAtStart());
  EXPECT_TRUE(Main::WindowedAtStart(true));
  std::ofstream{marker};
  ASSERT_EQ(fs::file_size(marker), 0u);
  EXPECT_TRUE(Main::WindowedAtStart());
  EXPECT_FALSE(Main::WindowedAtStart(false));
  fs::remove(marker);
}

// Notes which of its handlers the keyboard reached.
class RecordingWindow : public SimpleRedWindow {
 public:
  // The list is held by reference and belongs to the fixture, so it must outlive every handler
  // call.
  RecordingWindow(std::vector<std::string>& calls, std::string name)
      : calls_(calls), name_(std::move(name)) {}
  void OnOK(platform::Event* event) override {
    // Noted before the base handler runs, so the entry is there whatever that handler does to the
    // window.
    calls_.push_back(name_ + " OK");
    SimpleRedWindow::OnOK(event);
  }
  void OnBack(platform::Event* event) override {
    calls_.push_back(name_ + " Back");
    SimpleRedWindow::OnBack(event);
  }

 private:
  std::vector<std::string>& calls_;
  std::string name_;
};

// Throws as soon as it is deselected, which gives the key handler an error to deal with.
class BrokenSelectable : public myUnit {
 public:
  BrokenSelectable() : myUnit(0, 0, 0, 0, 10, 10, 1) {}
  void Deselect() override { throw std::runtime_error("broken key"); }
};

// The entry on a headless runtime with a tiny art folder.
class MainTest : public FreshStatics {
 protected:
  MainTest() {
    // No welcome window at the menu's first opening: these tests open their own dialogs.
    myOptions::Hello = 0;
    platform::Juggler::main().purge();
    entry = std::make_unique<Main>(runtime, true);
  }
  // The entry goes first, while the runtime it was built on still exists. Only then is the
  // deferred work run and the shared juggler emptied, so that nothing left by the entry carries
  // over into the next test.
  ~MainTest() override {
    entry.reset();
    platform::DeferredQueue::run();
    platform::Juggler::main().purge();
  }

  Game& game() { return *entry->game(); }
  void frame() { runtime.step(1.0 / 30); }
  // Steps at most ten frames, a third of a second at 1/30 each, and fails if there is still no
  // menu.
  void reachMenu() {
    for (int i = 0; i < 10 && !game().menu(); ++i) frame();
    ASSERT_NE(game().menu(), nullptr);
  }
  // The options record is in place before StartGame runs. What the start logs is captured and
  // dropped.
  void startWorld() {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "m1");
    WARWorld::setOptionsMap(record);
    platform::Log::startCapture();
    game().StartGame("m1");
    platform::Log::stopCapture();
    ASSERT_NE(WARWorld::getInstance(), nullptr);
  }
  void key(const char* type, int code, bool ctrl = false) {
    KeyboardEvent event(type, 0, code, ctrl);
    runtime.stage().dispatchEvent(event);
  }
  std::shared_ptr<RecordingWindow> open(const std::string& name) {
    auto window = std::make_shared<RecordingWindow>(calls, name);
    runtime.stage().addChild(window);
    return window;
  }

  // The declaration order matters: the art folder exists before the runtime, and the runtime
  // before the entry that takes it.
  TinyAssets assets;
  platform::Runtime runtime{{platform::Runtime::WindowMode::Headless, 1280, 720}};
  std::unique_ptr<Main> entry;
  std::vector<std::string> calls;
};

TEST_F(MainTest, StartsTheDisplayListWithTheRootAt30FramesPerSecond) {
  EXPECT_EQ(Main::getInstance(), entry.get());
  EXPECT_TRUE(runtime.isStarted());
  EXPECT_EQ(runtime.frameRate(), 30);
  EXPECT_EQ(entry->screenWidth, 1280);
  EXPECT_EQ(entry->screenHeight, 720);
  EXPECT_EQ(game().parent(), &runtime.stage());
  reachMenu();
}

// The size is set first, so the stage already measures 800 by 600 when RESIZE is heard.
TEST_F(MainTest, ResizeGivesTheSettingsTheNewStageSize) {
  runtime.stage().setSize(800, 600);
  runtime.stage().dispatchEventWith(platform::Event::RESIZE);
  EXPECT_EQ(myOptions::stageWidth, 800);
  EXPECT_EQ(myOptions::stageHeight, 600);
}

// No frame is stepped here, so the entry is still loading. The open dialog shows that Enter does
// not even get as far as a window.
TEST_F(MainTest, WhileTheAtlasesLoadLeavingTheForegroundAndKeysChangeNothing) {
  auto window = open("dialog");
  runtime.stage().dispatchEventWith(platform::Event::DEACTIVATE);
  key(KeyboardEvent::KEY_DOWN, KeyCodes::ENTER);
  EXPECT_TRUE(runtime.isStarted());
  EXPECT_TRUE(calls.empty());
  window->Dispose();
}

TEST_F(MainTest, LeavingAndReturningStopsAndRestartsTheListTheGameAndTheMusic) {
  reachMenu();
  game().Start();
  auto& audio = dynamic_cast<platform::FakeAudio&>(platform::Audio::instance());
  ASSERT_TRUE(audio.musicPlaying) << "the menu asked for its track";
  // With 1 track started so far, the return must give 2 entries, and the one at index 1 must name
  // the same file as index 0.
  const std::size_t started = audio.music.size();
  runtime.stage().dispatchEventWith(platform::Event::DEACTIVATE);
  EXPECT_FALSE(runtime.isStarted());
  EXPECT_FALSE(game().Active);
  EXPECT_FALSE(audio.musicPlaying);

  // Even behind a pausing dialog the game runs again.
  game().GamePause(open("pause"));
  runtime.stage().dispatchEventWith(platform::Event::ACTIVATE);
  EXPECT_TRUE(runtime.isStarted());
  EXPECT_TRUE(game().Active);
  EXPECT_TRUE(audio.musicPlaying);
  ASSERT_EQ(audio.music.size(), started + 1) << "the same track again, from its start";
  EXPECT_EQ(audio.music.back().file, audio.music[started - 1].file);
  SimpleRedWindow::GetSimpleRedWindowInstance()->Dispose();
}

// Enter goes to the older window and the next key to the newer one, so the first no longer takes
// keys by then. The third key finds no dialog, yet the world receives the code each time.
TEST_F(MainTest, EnterAndEscapeDriveTheOldestDialogAndReachTheWorld) {
  reachMenu();
  startWorld();
  auto older = open("older");
  auto newer = open("newer");
  WARWorld& world = *WARWorld::getInstance();
  key(KeyboardEvent::KEY_DOWN, KeyCodes::ENTER);
  EXPECT_EQ(calls, (std::vector<std::string>{"older OK"}));
  EXPECT_EQ(world.CheckKeypressOldCode, KeyCodes::ENTER);
  calls.clear();
  key(KeyboardEvent::KEY_DOWN, KeyCodes::ESCAPE, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"newer Back"}));
  EXPECT_EQ(world.CheckKeypressOldCode, KeyCodes::ESCAPE);
  calls.clear();
  // Cleared because the previous Escape left the same code, and the last check would pass without
  // a new key arriving.
  world.CheckKeypressOldCode = 0;
  key(KeyboardEvent::KEY_DOWN, KeyCodes::ESCAPE);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(world.CheckKeypressOldCode, KeyCodes::ESCAPE);
}

TEST_F(MainTest, WithoutAWorldKeysStopAtTheDialogs) {
  reachMenu();
  auto window = open("only");
  key(KeyboardEvent::KEY_DOWN, KeyCodes::ESCAPE);
  key(KeyboardEvent::KEY_DOWN, KeyCodes::A);
  EXPECT_EQ(calls, (std::vector<std::string>{"only Back"}));
}

TEST_F(MainTest, ShiftSwitchesOffScrollingOfTheMenuMapUntilReleased) {
  reachMenu();
  platform::ScrollContainer* view = game().menu()->scrollContainer();
  key(KeyboardEvent::KEY_DOWN, KeyCodes::SHIFT);
  EXPECT_EQ(view->horizontalScrollPolicy(), Policy::Off);
  EXPECT_EQ(view->verticalScrollPolicy(), Policy::Off);
  key(KeyboardEvent::KEY_UP, KeyCodes::SHIFT);
  EXPECT_EQ(view->horizontalScrollPolicy(), Policy::On);
  EXPECT_EQ(view->verticalScrollPolicy(), Policy::On);
  EXPECT_TRUE(calls.empty());

  startWorld();
  WARWorld& world = *WARWorld::getInstance();
  world.MultiRectAdd({10, 10}, {40, 40});
  // The rectangle survives the release of A, which shows that the Shift release is what removes
  // it.
  key(KeyboardEvent::KEY_UP, KeyCodes::A);
  EXPECT_NE(world.multitouchRect, nullptr);
  key(KeyboardEvent::KEY_UP, KeyCodes::SHIFT);
  EXPECT_EQ(world.multitouchRect, nullptr);
}

TEST_F(MainTest, AnErrorInTheKeyHandlerIsLoggedAndDropped) {
  reachMenu();
  startWorld();
  // Escape deselects the selection, and this member fails to deselect.
  auto broken = std::make_shared<BrokenSelectable>();
  // The list takes a raw pointer, so the local shared pointer must keep the unit alive while the
  // key is handled.
  WARWorld::getInstance()->CurObj.push_back(broken.get());
  platform::Log::startCapture();
  key(KeyboardEvent::KEY_DOWN, KeyCodes::ESCAPE);
  const std::string log = platform::Log::stopCapture();
  // Reaching this check already shows that the exception did not leave dispatchEvent; the text
  // shows that it was reported.
  EXPECT_NE(log.find("broken key"), std::string::npos);
}

}  // namespace

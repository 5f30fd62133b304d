/*
 * Feeds SDL events to a headless runtime of 64 by 48 and checks what a step makes of them: the
 * order of work in a frame, drawing, window changes, keys, text, touches and the wheel. The push
 * helpers only put events into SDL's queue; the runtime picks them up in its next step(), which is
 * told how much time has passed. Listeners append to a Record and the tests compare the whole
 * list, so an extra call fails just like a missing one. Timers and the main juggler are shared by
 * the process, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/FramePolls.h"
#include "platform/Juggler.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"
#include "platform/Quad.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/TextInputEvent.h"
#include "platform/Timer.h"
#include "platform/TouchEvent.h"
#include "platform/TouchProcessor.h"
#include "platform/WheelEvent.h"

namespace platform {
namespace {

using Record = std::vector<std::string>;

// Notes each time it is drawn.
class DrawRecorder : public DisplayObject {
 public:
  explicit DrawRecorder(Record& record) : record_(record) {}
  // The method is const, but the list behind the reference is not, so it can still be written to.
  // The list must live as long as the object may be drawn.
  void render(Painter&) const override { record_.push_back("render"); }

 private:
  Record& record_;
};

class RuntimeTest : public testing::Test {
 protected:
  // One frame in seconds at 30 frames per second, the rate the runtime starts with. The ".0" keeps
  // the division from giving 0.
  static constexpr double kFrame = 1 / 30.0;

  // The runtime member is built before this body runs, so the clock and the juggler are cleared
  // with the runtime already in place.
  RuntimeTest() {
    Timer::resetClock();
    Juggler::main().purge();
  }
  // Runs before the runtime member is destroyed. Delayed calls left over hold references to locals
  // of the finished test, so they are dropped without being run.
  ~RuntimeTest() override { Juggler::main().purge(); }

  // SDL copies the event into its queue, so a local is enough. Any result but 1 means that the
  // event was not queued.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    // Zeroed first, so the fields not set below have known values; the other helpers do the same.
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    push(e);
  }
  void pushWindow(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.data1 = data1;
    e.window.data2 = data2;
    push(e);
  }
  void pushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events use different members of SDL's event union, so each kind fills its
    // own. Button events are always for the left button.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  // x and y are fractions of the window from 0 to 1, as SDL reports fingers, and not pixels.
  void pushFinger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  // Records "id phase x,y" of every touch the stage-wide quad hears.
  void recordTouches(Record& record) {
    // Covers the whole stage, so a touch anywhere inside the window hits it.
    auto quad = std::make_shared<Quad>(64, 48);
    runtime.stage().addChild(quad)->addEventListener(TouchEvent::TOUCH, [&record](Event& e) {
      for (const Touch& t : static_cast<TouchEvent&>(e).touches())
        record.push_back(std::to_string(t.id()) + " " + touchPhaseName(t.phase()) + " " +
                         std::to_string(int(t.globalX())) + "," + std::to_string(int(t.globalY())));
    });
  }

  Runtime runtime{{Runtime::WindowMode::Headless, 64, 48}};
};

TEST_F(RuntimeTest, HeadlessRuntimeDrawsOffscreenAtTheAskedSize) {
  EXPECT_TRUE(runtime.headless());
  EXPECT_EQ(Runtime::instance(), &runtime);
  EXPECT_EQ(runtime.stage().stageWidth(), 64);
  EXPECT_EQ(runtime.stage().stageHeight(), 48);
  EXPECT_EQ(runtime.frameRate(), 30);
  // The value depends on the machine, so only its sign is checked.
  EXPECT_GT(runtime.screenDpi(), 0);
  runtime.stage().setColor(0x336699);
  runtime.stage().addChild(std::make_shared<Quad>(10, 10, 0xFF0000))->setPosition(20, 20);
  // Asked for before the step, so that the picture can be read back through lastFrame().
  runtime.setKeepFrames(true);
  runtime.start();
  runtime.step(kFrame);
  ASSERT_TRUE(runtime.lastFrame());
  EXPECT_EQ(runtime.lastFrame()->width(), 64);
  // Stage colours are RGB and pixels RGBA, so full alpha is added at the end. The quad covers 20
  // to 30 on both axes, which leaves (5, 5) to the background and puts (25, 25) inside.
  EXPECT_EQ(runtime.lastFrame()->pixelAt(5, 5), 0x336699FFu);
  EXPECT_EQ(runtime.lastFrame()->pixelAt(25, 25), 0xFF0000FFu);
  EXPECT_EQ(runtime.renderedFrames(), 1u);
}

TEST_F(RuntimeTest, StepRunsTheFrameInItsFixedOrder) {
  Record record;
  runtime.stage().addEventListener(KeyboardEvent::KEY_DOWN,
                                   [&](Event&) { record.push_back("input"); });
  FramePolls::Id poll = FramePolls::add([&] { record.push_back("poll"); });
  // Due after 30 ms, as is the juggler's call below. One step lasts about 33.3 ms, so both run in
  // it, and once each.
  Timer timer(30, 1);
  timer.addEventListener(Event::TIMER, [&](Event&) { record.push_back("timer"); });
  timer.start();
  Juggler::main().delayCall([&] { record.push_back("juggler"); }, 0.03);
  runtime.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) {
    record.push_back("enterFrame");
    // Posted in the middle of the step, yet run in the same one and before the render.
    DeferredQueue::post([&] { record.push_back("deferred"); });
  });
  runtime.stage().addChild(std::make_shared<DrawRecorder>(record));
  pushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
  runtime.start();
  runtime.step(kFrame);
  // Polls are registered for the whole process and this one writes to a local, so it must go
  // before the test ends.
  FramePolls::remove(poll);
  EXPECT_EQ(record,
            (Record{"input", "poll", "timer", "juggler", "enterFrame", "deferred", "render"}));
  // The timer clock counts in milliseconds and moves by the length of the step, not by real time.
  EXPECT_DOUBLE_EQ(Timer::now(), 1000 * kFrame);
}

TEST_F(RuntimeTest, StoppedDisplayListSkipsAnimationEnterFrameAndRender) {
  Record record;
  FramePolls::Id poll = FramePolls::add([&] { record.push_back("poll"); });
  Juggler::main().delayCall([&] { record.push_back("juggler"); }, 0.01);
  runtime.stage().addEventListener(Event::ENTER_FRAME,
                                   [&](Event&) { record.push_back("enterFrame"); });
  runtime.stage().addEventListener(Event::ACTIVATE, [&](Event&) {
    record.push_back("activate");
    // Input comes first in a step, so starting here makes the rest of the same step a full one.
    runtime.start();
  });
  runtime.stage().addChild(std::make_shared<DrawRecorder>(record));
  EXPECT_FALSE(runtime.isStarted());
  // While the display list is stopped the main juggler gets no time, so the delayed call stays
  // pending and first runs in the step that starts it.
  runtime.step(kFrame);
  EXPECT_EQ(record, (Record{"poll"}));
  EXPECT_EQ(runtime.renderedFrames(), 0u);
  // Events still arrive while stopped, so activation can start the display list again.
  record.clear();
  // The stage begins as active, so the focus has to be lost before gaining it is a change worth an
  // event.
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  runtime.step(kFrame);
  FramePolls::remove(poll);
  EXPECT_EQ(record, (Record{"activate", "poll", "juggler", "enterFrame", "render"}));
}

TEST_F(RuntimeTest, WithDrawingOffAStepRunsEverythingButTheRender) {
  Record record;
  runtime.stage().addEventListener(Event::ENTER_FRAME,
                                   [&](Event&) { record.push_back("enterFrame"); });
  runtime.stage().addChild(std::make_shared<DrawRecorder>(record));
  runtime.start();
  runtime.setDrawing(false);
  runtime.step(kFrame);
  EXPECT_EQ(record, (Record{"enterFrame"}));
  // Counts only the frames really drawn, so a step with drawing off does not add to it.
  EXPECT_EQ(runtime.renderedFrames(), 0u);
  runtime.setDrawing(true);
  runtime.step(kFrame);
  EXPECT_EQ(record, (Record{"enterFrame", "enterFrame", "render"}));
  EXPECT_EQ(runtime.renderedFrames(), 1u);
}

TEST_F(RuntimeTest, WindowEventsResizeAndActivateTheStage) {
  Record record;
  // The listener copies type, since the loop variable moves on. It also reads the stage size
  // during the event, which shows that the stage already has the new size when listeners hear of
  // it.
  for (const char* type : {Event::RESIZE, Event::ACTIVATE, Event::DEACTIVATE})
    runtime.stage().addEventListener(type, [&record, this, type](Event&) {
      record.push_back(type);
      if (record.back() == Event::RESIZE)
        record.back() += " " + std::to_string(runtime.stage().stageWidth()) + "x" +
                         std::to_string(runtime.stage().stageHeight());
    });
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindow(SDL_WINDOWEVENT_MINIMIZED);  // already inactive: no second deactivate
  // Followed by a later size in the same frame, so this one is never announced.
  pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
  pushWindow(SDL_WINDOWEVENT_RESTORED);
  pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768);
  runtime.step(kFrame);
  // Only the last size counts, and it comes before the other events of the frame.
  EXPECT_EQ(record, (Record{"resize 1024x768", "deactivate", "activate"}));
}

TEST_F(RuntimeTest, QuitEventEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  runtime.start();
  // The quit is handled in the first frame, which is still finished and drawn, and the other two
  // are not run.
  runtime.runFrames(3);
  EXPECT_EQ(runtime.renderedFrames(), 1u);
  // The earlier quit does not carry over: both frames run, and 1 + 2 makes 3.
  runtime.runFrames(2);
  EXPECT_EQ(runtime.renderedFrames(), 3u);
}

// The first three fields go into the SDL event and the last two are expected from the stage's
// event. A charCode of 0 stands for a key that types nothing.
struct KeyCase {
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  int keyCode;
  std::uint32_t charCode;
};

// GoogleTest finds this through the type's namespace, so it has to stay beside KeyCase. Without it
// a failure would print the raw bytes of the row.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << "key " << c.sym << " mod " << c.mod;
}

class RuntimeKeyTest : public RuntimeTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(RuntimeKeyTest, KeysArriveWithTheGamesKeyCodes) {
  const KeyCase& c = GetParam();
  std::vector<std::string> types;
  // Starts at -1 because 0 is a real result, the one for the mute key, and an event that never
  // came must not look like it.
  int keyCode = -1;
  std::uint32_t charCode = 0;
  bool ctrl = false, shift = false, alt = false;
  for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
    runtime.stage().addEventListener(type, [&](Event& e) {
      auto& key = static_cast<KeyboardEvent&>(e);
      types.push_back(key.type());
      keyCode = key.keyCode();
      charCode = key.charCode();
      ctrl = key.ctrlKey();
      shift = key.shiftKey();
      alt = key.altKey();
    });
  pushKey(SDL_KEYDOWN, c.sym, c.scancode, c.mod);
  // The runtime is never started here: keys arrive even while the display list is stopped.
  runtime.step(kFrame);
  EXPECT_EQ(keyCode, c.keyCode);
  EXPECT_EQ(charCode, c.charCode);
  // The KMOD masks cover the left and the right key, so KMOD_RCTRL counts as ctrl just as
  // KMOD_LCTRL does.
  EXPECT_EQ(ctrl, (c.mod & KMOD_CTRL) != 0);
  EXPECT_EQ(shift, (c.mod & KMOD_SHIFT) != 0);
  EXPECT_EQ(alt, (c.mod & KMOD_ALT) != 0);
  // The touch processor keeps its own view of shift and ctrl, and it has to agree with the event.
  EXPECT_EQ(runtime.touchProcessor().shiftDown(), shift);
  EXPECT_EQ(runtime.touchProcessor().ctrlDown(), ctrl);
  pushKey(SDL_KEYUP, c.sym, c.scancode);
  runtime.step(kFrame);
  EXPECT_EQ(types, (std::vector<std::string>{"keyDown", "keyUp"}));
}

// The key code tells the key and the character code what it types. The A key is 65 whether it
// types 'a' or, on a Cyrillic layout, 0x444, so there the code must come from the scancode. Shift
// changes only the character ('Z' for key 90), and ctrl changes neither. Keypad digits have codes
// of their own, 96 against 48 for zero, but the same character. A key without a code, such as
// mute, still arrives, with 0 for both.
INSTANTIATE_TEST_SUITE_P(
    Keys, RuntimeKeyTest,
    testing::Values(KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 13, '\r'},
                    KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13, '\r'},
                    KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27, 27},
                    KeyCase{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 16, 0},
                    KeyCase{SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, 17, 0},
                    KeyCase{SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, 18, 0},
                    KeyCase{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 8, 8},
                    KeyCase{SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, 9, 9},
                    KeyCase{SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 32, ' '},
                    KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 37, 0},
                    KeyCase{SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 38, 0},
                    KeyCase{SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, 39, 0},
                    KeyCase{SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 40, 0},
                    KeyCase{SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, 46, 127},
                    KeyCase{SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65, 'a'},
                    KeyCase{SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 65, 'a'},
                    KeyCase{SDLK_z, SDL_SCANCODE_Z, KMOD_RSHIFT, 90, 'Z'},
                    // A Cyrillic layout: the "A" key types a Cyrillic letter.
                    KeyCase{0x444, SDL_SCANCODE_A, KMOD_NONE, 65, 0x444},
                    KeyCase{SDLK_0, SDL_SCANCODE_0, KMOD_NONE, 48, '0'},
                    KeyCase{SDLK_9, SDL_SCANCODE_9, KMOD_LCTRL, 57, '9'},
                    KeyCase{SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 112, 0},
                    KeyCase{SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 123, 0},
                    KeyCase{SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, 96, '0'},
                    KeyCase{SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, 105, '9'},
                    KeyCase{SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, 107, '+'},
                    KeyCase{SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NONE, 109, '-'},
                    KeyCase{SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, 33, 0},
                    KeyCase{SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, 36, 0},
                    KeyCase{SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_NONE, 188, ','},
                    KeyCase{SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, 189, '-'},
                    KeyCase{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KMOD_NONE, KeyCodes::BACK, 0},
                    KeyCase{SDLK_MUTE, SDL_SCANCODE_MUTE, KMOD_NONE, 0, 0}));

TEST_F(RuntimeTest, TextInputArrivesAsTyped) {
  std::string typed;
  runtime.stage().addEventListener(TextInputEvent::TEXT_INPUT, [&](Event& e) {
    typed += static_cast<TextInputEvent&>(e).text();
  });
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so the copy is bounded by its size. The text is
  // UTF-8, five bytes for three characters, and must arrive unchanged.
  SDL_strlcpy(e.text.text, "\xC3\xA9t\xC3\xA9", sizeof e.text.text);
  push(e);
  runtime.step(kFrame);
  EXPECT_EQ(typed, "\xC3\xA9t\xC3\xA9");
}

TEST_F(RuntimeTest, MouseIsTouchZeroWithHoverWhileNoButtonIsHeld) {
  Record record;
  recordTouches(record);
  runtime.start();
  // Each mouse event gets a step of its own, so that each phase is heard separately. Motion is a
  // hover before the press and after the release, and a move in between.
  pushMouse(SDL_MOUSEMOTION, 5, 6);
  runtime.step(kFrame);
  pushMouse(SDL_MOUSEBUTTONDOWN, 5, 6);
  runtime.step(kFrame);
  pushMouse(SDL_MOUSEMOTION, 9, 10);
  runtime.step(kFrame);
  pushMouse(SDL_MOUSEBUTTONUP, 9, 10);
  runtime.step(kFrame);
  pushMouse(SDL_MOUSEMOTION, 12, 13);
  runtime.step(kFrame);
  EXPECT_EQ(record, (Record{"0 hover 5,6", "0 began 5,6", "0 moved 9,10", "0 ended 9,10",
                            "0 hover 12,13"}));
  // Leaving the window ends the hover: the quad hears once more, with no touch on it.
  record.clear();
  pushWindow(SDL_WINDOWEVENT_LEAVE);
  runtime.step(kFrame);
  ASSERT_EQ(record.size(), 1u);
  // This point lies outside the quad, which is how the pointer comes to rest on nothing.
  EXPECT_EQ(record[0], "0 hover -1,-1");
}

TEST_F(RuntimeTest, FingersGetTheirOwnIdsAndWindowCoordinates) {
  Record record;
  recordTouches(record);
  runtime.start();
  // Finger 77 of device 3 becomes touch 1, as 0 belongs to the mouse. Fractions are scaled to the
  // window: 0.5 * 64 = 32 and 0.25 * 48 = 12.
  pushFinger(SDL_FINGERDOWN, 3, 77, 0.5f, 0.25f);
  runtime.step(kFrame);
  pushFinger(SDL_FINGERMOTION, 3, 77, 0.25f, 0.5f);
  runtime.step(kFrame);
  pushFinger(SDL_FINGERUP, 3, 77, 0.25f, 0.5f);
  runtime.step(kFrame);
  EXPECT_EQ(record, (Record{"1 began 32,12", "1 moved 16,24", "1 ended 16,24"}));
}

// SDL can report one finger or mouse action a second time as the other kind of device. If those
// copies got through, one tap would count as two.
TEST_F(RuntimeTest, SyntheticPointerCopiesAreDropped) {
  Record record;
  recordTouches(record);
  runtime.start();
  // SDL's mouse copy of a finger and its finger copy of the mouse.
  pushMouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
  pushMouse(SDL_MOUSEMOTION, 6, 6, SDL_TOUCH_MOUSEID);
  pushMouse(SDL_MOUSEBUTTONUP, 6, 6, SDL_TOUCH_MOUSEID);
  pushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f);
  pushFinger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f);
  runtime.step(kFrame);
  EXPECT_TRUE(record.empty());
}

TEST_F(RuntimeTest, TheWheelTurnsTheObjectUnderThePointer) {
  Record onQuad, onStage;
  // Makes a listener that writes to the given record. The inner lambda refers to the caller's list
  // itself, so it stays valid after note() has returned.
  const auto note = [](Record& record) {
    return [&record](Event& e) {
      const auto& wheel = static_cast<WheelEvent&>(e);
      // A stream prints 0.5 and 1 in short form, where std::to_string() would give 0.500000.
      std::ostringstream line;
      line << wheel.global().x << "," << wheel.global().y << " " << wheel.deltaX() << " "
           << wheel.deltaY();
      record.push_back(line.str());
    };
  };
  // Only the left half of the stage is covered, so the turn at x = 50 hits no quad and only the
  // stage hears it.
  runtime.stage()
      .addChild(std::make_shared<Quad>(32, 48))
      ->addEventListener(WheelEvent::MOUSE_WHEEL, note(onQuad));
  runtime.stage().addEventListener(WheelEvent::MOUSE_WHEEL, note(onStage));
  const auto pushWheel = [this](int x, int y, float dx, float dy, Uint32 direction,
                                Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.direction = direction;
    e.wheel.preciseX = dx;
    e.wheel.preciseY = dy;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    push(e);
  };
  pushWheel(10, 20, 0, 1, SDL_MOUSEWHEEL_NORMAL);
  // A flipped wheel has its signs turned round on both axes, so 0.5 and -1.5 arrive as -0.5 and
  // 1.5.
  pushWheel(12, 30, 0.5f, -1.5f, SDL_MOUSEWHEEL_FLIPPED);
  pushWheel(50, 5, 0, -1, SDL_MOUSEWHEEL_NORMAL);
  // The mouse copy of a finger is dropped for the wheel too, so this turn is in neither list.
  pushWheel(10, 20, 0, 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);
  // Turns arrive even while the display list is stopped, as keys do.
  runtime.step(kFrame);
  EXPECT_EQ(onQuad, (Record{"10,20 0 1", "12,30 -0.5 1.5"}));
  EXPECT_EQ(onStage, (Record{"10,20 0 1", "12,30 -0.5 1.5", "50,5 0 -1"}))
      << "the turn bubbles up from the object hit";
}

TEST_F(RuntimeTest, TouchesWaitWhileStopped) {
  Record record;
  recordTouches(record);
  pushMouse(SDL_MOUSEBUTTONDOWN, 5, 5);
  // The press is kept and not lost: it is taken in while stopped and delivered in the first step
  // after start(). Keys and wheel turns do not wait like this.
  runtime.step(kFrame);
  EXPECT_TRUE(record.empty());
  runtime.start();
  runtime.step(kFrame);
  EXPECT_EQ(record, (Record{"0 began 5,5"}));
}

}  // namespace
}  // namespace platform

/*
 * Brings up SDL, the window and the stage, then turns real time and SDL events into frames. run()
 * and runFrames() repeat frame(), which measures the time since the previous frame, passes it to
 * step() and sleeps until the next is due; step() can also be called directly with a chosen time.
 * Exceptions are caught and logged stage by stage, so a failure in one does not skip the rest.
 * Construction order matters, since later parts are built from earlier ones, and the destructor
 * takes them down in reverse.
 */
#include "platform/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/DeferredQueue.h"
#include "platform/FramePolls.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/RenderWindow.h"
#include "platform/Screenshot.h"
#include "platform/SdlInput.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/TouchProcessor.h"

namespace platform {

namespace {

Runtime* current = nullptr;

// A long stall (a debugger, a suspended laptop) must not fast-forward every animation.
constexpr double kLongestFrame = 1.0;

bool isResize(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

}  // namespace

Runtime::Runtime(const Options& options) {
  // A second runtime is still built in full; only instance() goes on returning the first, and the
  // destructor clears the pointer only for its owner.
  if (current)
    Log::error("a second runtime was made; the first one stays the process's");
  else
    current = this;
  WindowMode mode = options.mode;
  // May turn the mode into Headless, so the window mode and the size below are worked out only
  // afterwards.
  initSdl(mode);
  readScreen(options);
  const bool full = mode == WindowMode::FullScreen;
  const RenderWindow::Mode windowMode = mode == WindowMode::Headless ? RenderWindow::Mode::Offscreen
                                        : full ? RenderWindow::Mode::FullScreen
                                               : RenderWindow::Mode::Window;
  window_ = std::make_unique<RenderWindow>(windowMode, full ? screenWidth_ : options.width,
                                           full ? screenHeight_ : options.height, "Brevorn");
  // The window may come out at another size than requested, so the stage is sized from what the
  // window reports.
  stage_ = std::make_shared<Stage>(window_->width(), window_->height());
  touches_ = std::make_unique<TouchProcessor>(stage_.get());
  input_ = std::make_unique<SdlInput>(*stage_, *touches_);
  if (sdlSystems_ & SDL_INIT_VIDEO) {
    SDL_DisableScreenSaver();
    // SDL starts with text input on; the game asks for it only where text is typed.
    SDL_StopTextInput();
  }
}

Runtime::~Runtime() {
  // The input object was given the stage and the touch processor, and the touch processor a raw
  // pointer to the stage, so users go before what they use. The window has to close before the SDL
  // subsystems it depends on are shut down.
  input_.reset();
  touches_.reset();
  stage_->dispose();
  stage_.reset();
  lastFrame_.reset();
  window_.reset();
  SDL_QuitSubSystem(sdlSystems_);
  if (current == this) current = nullptr;
}

Runtime* Runtime::instance() {
  return current;
}

void Runtime::initSdl(WindowMode& mode) {
  const Uint32 base = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  // Events and timers start apart from video, so that a machine without a display still gets an
  // event queue.
  if (SDL_InitSubSystem(base) != 0)
    Log::error(std::string("cannot start SDL events: ") + SDL_GetError());
  else
    sdlSystems_ = base;
  if (mode == WindowMode::Headless) return;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::warning(std::string("no video, drawing offscreen: ") + SDL_GetError());
    mode = WindowMode::Headless;
    return;
  }
  sdlSystems_ |= SDL_INIT_VIDEO;
  // The dummy driver has windows but cannot draw into them.
  if (std::string(SDL_GetCurrentVideoDriver()) == "dummy") mode = WindowMode::Headless;
}

void Runtime::readScreen(const Options& options) {
  screenWidth_ = options.width;
  screenHeight_ = options.height;
  if (!(sdlSystems_ & SDL_INIT_VIDEO)) return;
  SDL_DisplayMode display;
  if (SDL_GetDesktopDisplayMode(0, &display) == 0 && display.w > 0 && display.h > 0) {
    screenWidth_ = display.w;
    screenHeight_ = display.h;
  }
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) screenDpi_ = dpi;
}

void Runtime::setFrameRate(double framesPerSecond) {
  frameRate_ = std::max(framesPerSecond, 1.0);
}

bool Runtime::headless() const {
  return window_->offscreen();
}

void Runtime::run() {
  exiting_ = false;
  while (!exiting_) frame();
}

void Runtime::runFrames(int count) {
  exiting_ = false;
  for (int i = 0; i < count && !exiting_; ++i) frame();
}

void Runtime::frame() {
  const std::uint64_t now = SDL_GetTicks64();
  const double period = 1000.0 / frameRate_;
  const double elapsed = lastTick_ ? double(now - lastTick_) / 1000.0 : period / 1000.0;
  if (!lastTick_) nextDue_ = double(now);
  lastTick_ = now;
  step(std::min(elapsed, kLongestFrame));
  // The due time advances by the exact period and keeps its fraction, so rounding the sleep down
  // does not add up. At 30 frames a second, a first frame begun at 1000 ms makes 1033.33 due; if
  // its work ends at 1010, the delay is 23 ms, and the due time after that is 1066.67.
  nextDue_ += period;
  const double after = double(SDL_GetTicks64());
  // Behind by more than a frame: start counting afresh rather than racing to catch up.
  if (!paced_ || after > nextDue_ + period) nextDue_ = after;
  if (after < nextDue_) SDL_Delay(Uint32(nextDue_ - after));
}

void Runtime::step(double elapsedSeconds) {
  const double seconds = std::max(elapsedSeconds, 0.0);
  guarded("input", [&] {
    pollEvents();
    if (started_) touches_->advanceTime(seconds);
  });
  guarded("poll", [] { FramePolls::runAll(); });
  guarded("timer", [&] { Timer::advance(seconds * 1000); });
  if (started_) guarded("animation", [&] { Juggler::main().advanceTime(seconds); });
  if (started_) guarded("enter-frame", [&] { stage_->advanceTime(seconds); });
  // Runs ahead of the render, so display changes made by deferred work show in this frame.
  guarded("deferred work", [] { DeferredQueue::run(); });
  if (started_ && drawing_) guarded("render", [&] { render(); });
}

void Runtime::guarded(const char* stepName, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Log::error(std::string("error in the ") + stepName + " step: " + e.what());
  } catch (...) {
    Log::error(std::string("unknown error in the ") + stepName + " step");
  }
}

void Runtime::pollEvents() {
  std::vector<SDL_Event> events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) events.push_back(event);
  // Resizes first, so that this frame's input meets the new layout; only the last size counts.
  auto last = std::find_if(events.rbegin(), events.rend(), isResize);
  if (last != events.rend())
    guarded("resize", [&] { resize(last->window.data1, last->window.data2); });
  // Each event has its own guard, so one that throws does not lose the rest of the queue already
  // taken from SDL. Resizes are skipped here, the superseded ones included: of widths 800, 900 and
  // 1000 in one batch, only 1000 reaches the stage.
  for (const SDL_Event& e : events)
    if (!isResize(e)) guarded("input", [&] { handleEvent(e); });
}

void Runtime::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    exit();
  } else if (event.type == SDL_WINDOWEVENT) {
    handleWindowEvent(event);
  } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    if (SdlPainter* painter = window_->painter()) painter->renderReset();
  } else {
    input_->handle(event, window_->width(), window_->height());
  }
}

void Runtime::handleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      setActive(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      setActive(false);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      input_->mouseLeft();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      exit();
      break;
    default:
      break;
  }
}

void Runtime::resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  stage_->setSize(width, height);
  stage_->dispatchEventWith(Event::RESIZE);
}

void Runtime::setActive(bool active) {
  // Restoring a window can bring both RESTORED and FOCUS_GAINED; the stage hears one ACTIVATE for
  // the pair. Since active_ begins true, a focus gain at startup is silent.
  if (active == active_) return;
  active_ = active;
  stage_->dispatchEventWith(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

void Runtime::render() {
  SdlPainter* painter = window_->painter();
  if (!painter) return;
  painter->beginFrame();
  // Pictures loaded in this frame reach the renderer before anything draws them.
  painter->takeInLoaded();
  painter->resetDrawCount();
  stage_->render(*painter);
  // Read before presenting, because SDL does not promise the back buffer's contents afterwards. A
  // failed capture replaces the previous copy with null.
  if (keepFrames_) lastFrame_ = Screenshot::capture(window_->renderer());
  window_->present();
  painter->endFrame();
  lastFrameDraws_ = painter->drawCount();
  ++renderedFrames_;
}

std::string Runtime::rendererName() const {
  SDL_RendererInfo info;
  if (!window_->renderer() || SDL_GetRendererInfo(window_->renderer(), &info) != 0) return {};
  return info.name ? info.name : "";
}

void Runtime::startTextInput() {
  if (sdlSystems_ & SDL_INIT_VIDEO) SDL_StartTextInput();
}

void Runtime::stopTextInput() {
  if (sdlSystems_ & SDL_INIT_VIDEO) SDL_StopTextInput();
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace platform {

class Bitmap;
class RenderWindow;
class SdlInput;
class Stage;
class TouchProcessor;

// The application runtime, one per process: SDL, the window, the stage and the frame loop.
// Each frame, in this order: window and input events (resizes first) and the touch step;
// network and download polls; the millisecond timers; the animation clock; the enter-frame
// step; deferred work; the render. While the display list is stopped there is no touch step,
// no animation clock, no enter-frame and no render; events still arrive, so that activation can
// start it again.
//
// The stage hears Event::RESIZE (after its size changed), Event::ACTIVATE and
// Event::DEACTIVATE (focus gained or lost, the window restored or minimised), KeyboardEvent
// and TextInputEvent.
class Runtime {
 public:
  enum class WindowMode { Window, FullScreen, Headless };
  struct Options {
    WindowMode mode = WindowMode::Window;
    int width = 1280;
    int height = 720;
  };

  explicit Runtime(const Options& options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process, or null.
  static Runtime* instance();

  Stage& stage() { return *stage_; }
  TouchProcessor& touchProcessor() { return *touches_; }

  double frameRate() const { return frameRate_; }
  // Frames per second; at least 1.
  void setFrameRate(double framesPerSecond);

  // Starts and stops the display list; it is stopped until started.
  void start() { started_ = true; }
  void stop() { started_ = false; }
  bool isStarted() const { return started_; }

  // While off, frames follow each other without waiting for the frame clock: work done one step
  // a frame behind a progress panel goes as fast as the machine allows. On at the start.
  void setPaced(bool paced) { paced_ = paced; }
  bool paced() const { return paced_; }

  // Runs frames in real time until exit() (or the window closes).
  void run();
  // Runs at most `count` frames in real time; exit() ends them early.
  void runFrames(int count);
  void exit() { exiting_ = true; }
  // One frame with the given elapsed time, without waiting.
  void step(double elapsedSeconds);

  void startTextInput();
  void stopTextInput();

  // Whether frames are drawn offscreen, with no window.
  bool headless() const;
  // Dots per inch of the screen; 96 when unknown.
  double screenDpi() const { return screenDpi_; }
  // The desktop's resolution; the view size when there is no screen.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // While on, a copy of every rendered frame is kept for lastFrame(), read before it is shown.
  void setKeepFrames(bool keep) { keepFrames_ = keep; }
  // The last frame kept, or null.
  const std::shared_ptr<Bitmap>& lastFrame() const { return lastFrame_; }
  // Frames rendered so far.
  std::uint64_t renderedFrames() const { return renderedFrames_; }
  // Quads the last rendered frame drew.
  int lastFrameDraws() const { return lastFrameDraws_; }
  // The SDL render driver that draws the frames ("opengl", "software", ...); empty without one.
  std::string rendererName() const;
  // While off, each step runs the whole frame but draws nothing: a headless run that looks only
  // at some frames need not pay for drawing the others.
  void setDrawing(bool on) { drawing_ = on; }

 private:
  void initSdl(WindowMode& mode);
  void readScreen(const Options& options);
  void frame();
  void pollEvents();
  void handleEvent(const SDL_Event& event);
  void handleWindowEvent(const SDL_Event& event);
  void resize(int width, int height);
  void setActive(bool active);
  void render();
  void guarded(const char* stepName, const std::function<void()>& work);

  std::uint32_t sdlSystems_ = 0;
  std::unique_ptr<RenderWindow> window_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<TouchProcessor> touches_;
  std::unique_ptr<SdlInput> input_;
  double frameRate_ = 30;
  bool started_ = false;
  bool exiting_ = false;
  bool active_ = true;
  bool keepFrames_ = false;
  bool drawing_ = true;
  bool paced_ = true;
  std::shared_ptr<Bitmap> lastFrame_;
  std::uint64_t renderedFrames_ = 0;
  int lastFrameDraws_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  double screenDpi_ = 96;
  // Real-time pacing: when the last frame began and when the next is due, in milliseconds.
  std::uint64_t lastTick_ = 0;
  double nextDue_ = 0;
};

}  // namespace platform

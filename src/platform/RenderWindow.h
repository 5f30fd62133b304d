#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/SdlPainter.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

class RenderTarget;

// Where the frames go: a window with an accelerated or a software renderer, or, when there is
// no window (no display, the dummy video driver, a headless run), an offscreen picture.
class RenderWindow {
 public:
  enum class Mode { Window, FullScreen, Offscreen };

  // Falls back from an accelerated renderer to a software one and then to offscreen, with a
  // log line at each step down.
  RenderWindow(Mode mode, int width, int height, const std::string& title);
  ~RenderWindow();
  RenderWindow(const RenderWindow&) = delete;
  RenderWindow& operator=(const RenderWindow&) = delete;

  bool offscreen() const { return window_ == nullptr; }
  // Null only when not even the offscreen renderer could be made.
  SdlPainter* painter() { return painter_; }
  SDL_Renderer* renderer() const { return renderer_; }
  std::uint32_t windowId() const;
  // The size drawn at, which is the window's size in its own pixels.
  int width() const;
  int height() const;
  // Shows the frame drawn since the last present.
  void present();

 private:
  bool openWindow(Mode mode, int width, int height, const std::string& title);
  void openOffscreen(int width, int height);
  void outputSize(int& w, int& h) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> windowPainter_;
  std::unique_ptr<RenderTarget> target_;
  SdlPainter* painter_ = nullptr;
};

}  // namespace platform

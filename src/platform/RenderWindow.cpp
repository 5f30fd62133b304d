/*
 * Gives the program one painter to draw with, backed either by an SDL window or by an offscreen
 * target. Opening tries an accelerated renderer, then a software one, and falls back to the
 * offscreen target when the window or both renderers fail. From then on a null window_ marks the
 * offscreen case, which the size, id, present and clean-up code test for.
 */
#include "platform/RenderWindow.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/RenderTarget.h"

namespace platform {

namespace {

std::string sdlError() {
  return SDL_GetError();
}

}  // namespace

RenderWindow::RenderWindow(Mode mode, int width, int height, const std::string& title) {
  if (mode == Mode::Offscreen || !openWindow(mode, width, height, title))
    openOffscreen(width, height);
}

RenderWindow::~RenderWindow() {
  // Painters go before the renderer they draw with.
  windowPainter_.reset();
  target_.reset();
  // Offscreen, renderer_ is borrowed from the target, which destroys it itself.
  if (window_) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }
}

bool RenderWindow::openWindow(Mode mode, int width, int height, const std::string& title) {
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (mode == Mode::FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) {
    Log::warning("cannot open a window, drawing offscreen: " + sdlError());
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    Log::warning("no accelerated renderer, using the software one: " + sdlError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::warning("no renderer for the window, drawing offscreen: " + sdlError());
    SDL_DestroyWindow(window_);
    // Must be null again, or later calls would take the offscreen fallback for a window.
    window_ = nullptr;
    return false;
  }
  windowPainter_ = std::make_unique<SdlPainter>(renderer_);
  painter_ = windowPainter_.get();
  return true;
}

void RenderWindow::openOffscreen(int width, int height) {
  target_ = std::make_unique<RenderTarget>(width, height);
  if (!target_->valid()) return;
  renderer_ = target_->renderer();
  painter_ = target_->painter();
}

std::uint32_t RenderWindow::windowId() const {
  return window_ ? SDL_GetWindowID(window_) : 0;
}

int RenderWindow::width() const {
  // The zeros remain when there is neither a window nor a renderer to ask.
  int w = 0, h = 0;
  outputSize(w, h);
  return w;
}

int RenderWindow::height() const {
  int w = 0, h = 0;
  outputSize(w, h);
  return h;
}

void RenderWindow::outputSize(int& w, int& h) const {
  if (window_)
    SDL_GetWindowSize(window_, &w, &h);
  else if (renderer_)
    SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void RenderWindow::present() {
  if (window_)
    SDL_RenderPresent(renderer_);
  else if (target_)
    target_->finish();
}

}  // namespace platform

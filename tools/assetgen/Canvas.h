#pragma once

#include <cairo.h>

#include <cstdint>

// A transparent ARGB picture with its cairo context; move-only.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  // Premultiplied ARGB of one pixel; call after drawing is flushed.
  std::uint32_t pixel(int x, int y) const;
  void flush() const { cairo_surface_flush(surface_); }

 private:
  void release();

  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

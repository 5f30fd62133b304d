/*
 * Ties a cairo image surface and its drawing context to one owner: the constructor makes both, a
 * move hands both over, and release() frees them for the destructor and for move assignment.
 */
#include "Canvas.h"

#include <stdexcept>
#include <utility>

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the surface's status, not a null pointer, and the destructor
  // does not run when a constructor throws, so the failed surface is freed here.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    throw std::runtime_error("cannot make a picture of " + std::to_string(width) + " x " +
                             std::to_string(height));
  }
  cr_ = cairo_create(surface_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  release();
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  if (this != &other) {
    release();
    width_ = other.width_;
    height_ = other.height_;
    surface_ = std::exchange(other.surface_, nullptr);
    cr_ = std::exchange(other.cr_, nullptr);
  }
  return *this;
}

void Canvas::release() {
  // Null handles are what a moved-from canvas holds, so it can be destroyed without effect.
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

std::uint32_t Canvas::pixel(int x, int y) const {
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

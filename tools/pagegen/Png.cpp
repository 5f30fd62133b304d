/*
 * Runs a caller's paint function on a fresh cairo surface and collects the encoded PNG in a
 * string. Errors of drawing and encoding are gathered first and thrown once the cairo objects are
 * released.
 */
#include "Png.h"

#include <stdexcept>

namespace {

// Cairo hands over the PNG in pieces; closure is the string that collects them.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string Png::Draw(int width, int height, const std::function<void(cairo_t*)>& paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  // A cairo context keeps its first error, so one check after painting covers all the calls. It
  // must be read before the context is destroyed.
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  std::string bytes;
  const cairo_status_t written = cairo_surface_write_to_png_stream(surface, append, &bytes);
  cairo_surface_destroy(surface);
  if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(
        "cannot draw a picture: " +
        std::string(cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : written)));
  return bytes;
}

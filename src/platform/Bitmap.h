#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace platform {

// Pixels in memory, 32-bit RGBA (bytes R, G, B, A in that order). A bitmap may also stand for a
// picture whose pixels were never loaded (headless code only needs sizes).
class Bitmap {
 public:
  // A bitmap of the given size with every pixel transparent black.
  static std::shared_ptr<Bitmap> create(int width, int height);
  // A bitmap that knows its size only.
  static std::shared_ptr<Bitmap> placeholder(int width, int height);
  // Reads a PNG (or any format SDL_image knows); null with a log line when it cannot.
  static std::shared_ptr<Bitmap> load(const std::string& path);
  // Takes over a surface, converting it to RGBA when needed.
  static std::shared_ptr<Bitmap> adopt(SDL_Surface* surface);

  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasPixels() const { return surface_ != nullptr; }
  // Row-major pixels, `pitch` bytes per row; null for a placeholder.
  std::uint32_t* pixels();
  const std::uint32_t* pixels() const;
  int pitch() const;
  // RGBA of one pixel packed as 0xRRGGBBAA; 0 outside or without pixels.
  std::uint32_t pixelAt(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t rgba);
  void fill(std::uint32_t rgba);

  // Changes at every change of the pixels, so renderers know when to upload them again. Versions
  // are unique across all bitmaps, so a new bitmap at a dead one's address is never mistaken for it.
  std::uint64_t version() const { return version_; }
  void touch() { version_ = nextVersion(); }

  // Writes a PNG through a temporary file; false with a log line on failure.
  bool savePng(const std::string& path) const;

  SDL_Surface* surface() const { return surface_; }

 private:
  Bitmap(int width, int height, SDL_Surface* surface);
  static std::uint64_t nextVersion();

  int width_;
  int height_;
  SDL_Surface* surface_;
  std::uint64_t version_ = nextVersion();
};

}  // namespace platform

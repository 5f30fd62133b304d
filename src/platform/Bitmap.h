#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"

struct SDL_Surface;

namespace platform {

// Pixels in memory, 32-bit RGBA (bytes R, G, B, A in that order). A bitmap may also stand for a
// picture whose pixels were never loaded (headless code only needs sizes). A picture loaded as
// rereadable may drop its pixels while unchanged (once a renderer holds its own copy) and reads
// them from its file again when they are next asked for.
class Bitmap {
 public:
  enum class Pixels { Kept, Rereadable };

  // A bitmap of the given size with every pixel transparent black.
  static std::shared_ptr<Bitmap> create(int width, int height);
  // A bitmap that knows its size only.
  static std::shared_ptr<Bitmap> placeholder(int width, int height);
  // Reads a PNG (or any format SDL_image knows); null with a log line when it cannot.
  static std::shared_ptr<Bitmap> load(const std::string& path, Pixels pixels = Pixels::Kept);
  // The rereadable bitmaps loaded since the last call, for a renderer that takes them in at once:
  // their pixels then live on the renderer alone, rather than here until their first draw and
  // for a moment in both places, when the game around them may hold much more.
  static std::vector<std::weak_ptr<const Bitmap>> takeLoaded();
  // Takes over a surface, converting it to RGBA when needed.
  static std::shared_ptr<Bitmap> adopt(SDL_Surface* surface);

  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasPixels() const { return surface_ != nullptr || rereadable(); }
  // Row-major pixels, `pitch` bytes per row; null for a placeholder. Asking for writable pixels
  // ends rereading: what is written there exists nowhere else.
  std::uint32_t* pixels();
  const std::uint32_t* pixels() const;
  int pitch() const;
  // RGBA of one pixel packed as 0xRRGGBBAA; 0 outside or without pixels.
  std::uint32_t pixelAt(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t rgba);
  void fill(std::uint32_t rgba);

  // Changes at every change of the pixels, so renderers know when to upload them again. Versions
  // are unique across all bitmaps, so a new bitmap at a dead one's address is never mistaken for
  // it.
  std::uint64_t version() const { return version_; }
  void touch();

  // Whether the pixels are those of the file, so they may be dropped and read again.
  bool rereadable() const { return !source_.empty(); }
  bool holdsPixels() const { return surface_ != nullptr; }
  // Frees the pixels of a rereadable bitmap; nothing for another.
  void dropPixels() const;
  // Expires when the bitmap is destroyed.
  std::weak_ptr<const void> watch() const { return lifetime_.watch(); }

  // Writes a PNG through a temporary file; false with a log line on failure.
  bool savePng(const std::string& path) const;

  // Null for a placeholder, or when dropped pixels cannot be read again.
  SDL_Surface* surface() const;

 private:
  Bitmap(int width, int height, SDL_Surface* surface);
  static std::uint64_t nextVersion();
  // Reads dropped pixels back from the file; false with a log line when they are lost.
  bool reread() const;
  // The pixels, to be written: the bitmap stops being rereadable.
  SDL_Surface* writable();

  int width_;
  int height_;
  mutable SDL_Surface* surface_;
  // The file of a rereadable bitmap, else empty.
  mutable std::string source_;
  std::uint64_t version_ = nextVersion();
  Lifetime lifetime_;
};

}  // namespace platform

/*
 * Keeps a picture's pixels in an SDL surface that can be let go and loaded again. A null surface_
 * means a bare size when source_ is empty, and dropped pixels when source_ names a file. Reads go
 * through surface(), which loads dropped pixels again; writes go through writable(), which does
 * the same and then clears source_, so that dropPixels() leaves edited pixels alone. Whoever
 * writes through a raw pointer calls touch() afterwards, as the version does not change by itself.
 */
#include "platform/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

#include "platform/FileStore.h"
#include "platform/Log.h"
#include "platform/PngEncoder.h"

namespace platform {

namespace {

SDL_Surface* newSurface(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

// Goes through the surface's format, so the result does not depend on the machine's byte order:
// the bytes FF 80 00 FF in memory give 0xFF8000FF.
std::uint32_t pack(const SDL_PixelFormat* format, std::uint32_t raw) {
  Uint8 r, g, b, a;
  SDL_GetRGBA(raw, format, &r, &g, &b, &a);
  return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

std::uint32_t unpack(const SDL_PixelFormat* format, std::uint32_t rgba) {
  return SDL_MapRGBA(format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
}

// Takes over a surface and gives it back as RGBA; null with a log line when it cannot.
SDL_Surface* asRgba(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // The original is freed even when the conversion failed, so the caller holds only what is
  // returned.
  SDL_FreeSurface(surface);
  if (!converted) Log::error(std::string("cannot convert a picture: ") + SDL_GetError());
  return converted;
}

// Weak: a bitmap gone before a renderer took it in is simply skipped. Without a renderer that
// takes them, the list is swept of those gone as it grows.
std::vector<std::weak_ptr<const Bitmap>>& loadedRereadable() {
  static std::vector<std::weak_ptr<const Bitmap>> loaded;
  return loaded;
}

// Below this length the list is not scanned; entries still alive survive a sweep, so it can grow
// past it.
constexpr std::size_t kSweepFrom = 64;

}  // namespace

Bitmap::Bitmap(int width, int height, SDL_Surface* surface)
    : width_(width), height_(height), surface_(surface) {}

std::uint64_t Bitmap::nextVersion() {
  // Counts from 1, so no bitmap has version 0. The counter is not atomic: bitmaps are made and
  // changed on one thread.
  static std::uint64_t counter = 0;
  return ++counter;
}

Bitmap::~Bitmap() {
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Bitmap> Bitmap::create(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  SDL_Surface* surface = newSurface(width, height);
  if (!surface) {
    Log::error(std::string("cannot create a bitmap: ") + SDL_GetError());
    // The caller still gets a bitmap of the size asked for, not null, but its pixels() are null.
    return placeholder(width, height);
  }
  SDL_FillRect(surface, nullptr, 0);
  return std::shared_ptr<Bitmap>(new Bitmap(width, height, surface));
}

std::shared_ptr<Bitmap> Bitmap::placeholder(int width, int height) {
  return std::shared_ptr<Bitmap>(new Bitmap(std::max(width, 1), std::max(height, 1), nullptr));
}

std::shared_ptr<Bitmap> Bitmap::load(const std::string& path, Pixels pixels) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::error("cannot read the picture " + path + ": " + IMG_GetError());
    return nullptr;
  }
  std::shared_ptr<Bitmap> bitmap = adopt(loaded);
  if (bitmap && pixels == Pixels::Rereadable) {
    bitmap->source_ = path;
    auto& waiting = loadedRereadable();
    if (waiting.size() >= kSweepFrom)
      std::erase_if(waiting, [](const auto& weak) { return weak.expired(); });
    waiting.push_back(bitmap);
  }
  return bitmap;
}

std::vector<std::weak_ptr<const Bitmap>> Bitmap::takeLoaded() {
  // Leaves an empty list behind, so each loaded bitmap is handed out once.
  return std::exchange(loadedRereadable(), {});
}

std::shared_ptr<Bitmap> Bitmap::adopt(SDL_Surface* surface) {
  if (!surface || !(surface = asRgba(surface))) return nullptr;
  return std::shared_ptr<Bitmap>(new Bitmap(surface->w, surface->h, surface));
}

void Bitmap::touch() {
  // Reads dropped pixels back before the source is forgotten, so touching a bitmap does not empty
  // it.
  writable();
  version_ = nextVersion();
}

SDL_Surface* Bitmap::surface() const {
  if (!surface_ && rereadable()) reread();
  return surface_;
}

SDL_Surface* Bitmap::writable() {
  // Must come before the clearing: without source_, dropped pixels could not be found again.
  SDL_Surface* pixels = surface();
  source_.clear();
  return pixels;
}

void Bitmap::dropPixels() const {
  if (!rereadable() || !surface_) return;
  // The version stays, since the picture is the same and a renderer's copy still matches. Pointers
  // taken earlier from pixels() or surface() dangle from here on.
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

bool Bitmap::reread() const {
  SDL_Surface* loaded = IMG_Load(source_.c_str());
  if (loaded) loaded = asRgba(loaded);
  // The bounds checks rely on width_ and height_, so a file that now has another size is refused.
  if (loaded && loaded->w == width_ && loaded->h == height_) {
    surface_ = loaded;
    return true;
  }
  if (loaded) SDL_FreeSurface(loaded);
  Log::error("the picture " + source_ + " can no longer be read as it was; it stays empty");
  // From now on this is a placeholder: later reads return null without opening the file or logging
  // again.
  source_.clear();
  return false;
}

std::uint32_t* Bitmap::pixels() {
  SDL_Surface* pixels = writable();
  return pixels ? static_cast<std::uint32_t*>(pixels->pixels) : nullptr;
}

const std::uint32_t* Bitmap::pixels() const {
  SDL_Surface* pixels = surface();
  return pixels ? static_cast<const std::uint32_t*>(pixels->pixels) : nullptr;
}

int Bitmap::pitch() const {
  SDL_Surface* pixels = surface();
  return pixels ? pixels->pitch : 0;
}

std::uint32_t Bitmap::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  SDL_Surface* pixels = surface();
  if (!pixels) return 0;
  // Rows are stepped in bytes, as a surface may pad them: with a pitch of 16, row 2 starts at byte
  // 32.
  auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
  return pack(pixels->format, reinterpret_cast<const std::uint32_t*>(row)[x]);
}

void Bitmap::setPixel(int x, int y, std::uint32_t rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  SDL_Surface* pixels = writable();
  if (!pixels) return;
  auto* row = static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
  reinterpret_cast<std::uint32_t*>(row)[x] = unpack(pixels->format, rgba);
  touch();
}

void Bitmap::fill(std::uint32_t rgba) {
  SDL_Surface* pixels = writable();
  if (!pixels) return;
  SDL_FillRect(pixels, nullptr, unpack(pixels->format, rgba));
  touch();
}

bool Bitmap::savePng(const std::string& path) const {
  // A read, so a rereadable bitmap stays rereadable after being saved.
  SDL_Surface* pixels = surface();
  if (!pixels) {
    Log::error("cannot write " + path + ": the picture has no pixels");
    return false;
  }
  const auto png = PngEncoder::encode(pixels);
  if (!png) {
    Log::error("cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return FileStore::write(path, *png);
}

}  // namespace platform

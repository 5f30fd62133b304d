#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Bitmap;

// The renderer's copies of bitmaps, uploaded when first drawn and again when the bitmap's pixels
// change. An entry that has not been drawn for a while is freed; one that was is uploaded again
// on its next draw. A rereadable bitmap instead drops its pixels once uploaded, so they are not
// held twice, and its texture is kept for as long as the bitmap lives.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture holding the bitmap's current pixels; null for a bitmap without pixels or when the
  // upload fails.
  SDL_Texture* textureFor(const Bitmap& bitmap);
  // Ends a frame: frees the textures of bitmaps not drawn in the last kIdleFrames frames, and those
  // kept for bitmaps that are gone.
  void endFrame();
  // Frees every texture, for a renderer that lost them; each is uploaded again when next drawn.
  void clear();
  std::size_t size() const { return entries_.size(); }

  static constexpr int kIdleFrames = 120;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    std::uint64_t lastFrame = 0;
    // A kept texture goes with its bitmap's life, not with idle frames.
    bool kept = false;
    std::weak_ptr<const void> life;
  };

  SDL_Texture* upload(const Bitmap& bitmap);
  bool expired(const Entry& entry) const;

  SDL_Renderer* renderer_;
  std::unordered_map<const Bitmap*, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace platform

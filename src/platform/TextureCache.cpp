/*
 * Keeps one renderer texture per bitmap, keyed by the bitmap's address. A draw looks up or uploads
 * the texture and stamps it with the current frame; endFrame compares the stamps and then advances
 * the counter, so it should run once per frame. The cache owns the SDL textures, so each is
 * destroyed before its entry goes.
 */
#include "platform/TextureCache.h"

#include <SDL.h>

#include <string>

#include "platform/Bitmap.h"
#include "platform/Log.h"

namespace platform {

// This must run while the renderer still exists, because SDL frees a renderer's textures together
// with it.
TextureCache::~TextureCache() {
  clear();
}

void TextureCache::clear() {
  for (auto& [bitmap, entry] : entries_) SDL_DestroyTexture(entry.texture);
  entries_.clear();
}

SDL_Texture* TextureCache::textureFor(const Bitmap& bitmap) {
  if (!bitmap.hasPixels()) return nullptr;
  auto it = entries_.find(&bitmap);
  // A changed version, or another bitmap born at the same address with another size.
  if (it != entries_.end() &&
      (it->second.version != bitmap.version() || it->second.width != bitmap.width() ||
       it->second.height != bitmap.height())) {
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    SDL_Texture* texture = upload(bitmap);
    // Nothing is stored on failure, so the next draw tries the upload again.
    if (!texture) return nullptr;
    Entry entry{.texture = texture,
                .version = bitmap.version(),
                .width = bitmap.width(),
                .height = bitmap.height(),
                .lastFrame = frame_,
                .kept = false,
                .life = {}};
    // The pixels are dropped only after the upload has succeeded. The watch is what later tells
    // endFrame that the bitmap is gone.
    if (bitmap.rereadable()) {
      entry.kept = true;
      entry.life = bitmap.watch();
      bitmap.dropPixels();
    }
    it = entries_.emplace(&bitmap, std::move(entry)).first;
  }
  it->second.lastFrame = frame_;
  return it->second.texture;
}

void TextureCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (expired(it->second)) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

bool TextureCache::expired(const Entry& entry) const {
  // A kept texture is never idle: its pixels would have to be read from the file again.
  if (entry.kept) return entry.life.expired();
  // A texture last drawn in frame 10 survives the end of frame 129 and is freed at the end of
  // frame 130, as 130 - 10 reaches 120.
  return frame_ - entry.lastFrame >= std::uint64_t(kIdleFrames);
}

SDL_Texture* TextureCache::upload(const Bitmap& bitmap) {
  SDL_Surface* pixels = bitmap.surface();
  if (!pixels) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (!texture) {
    Log::error(std::string("cannot upload a picture to the renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace platform

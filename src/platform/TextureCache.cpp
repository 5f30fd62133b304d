#include "platform/TextureCache.h"

#include <SDL.h>

#include <string>

#include "platform/Bitmap.h"
#include "platform/Log.h"

namespace platform {

TextureCache::~TextureCache() {
  for (auto& [bitmap, entry] : entries_) SDL_DestroyTexture(entry.texture);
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
    if (!texture) return nullptr;
    it = entries_
             .emplace(&bitmap,
                      Entry{texture, bitmap.version(), bitmap.width(), bitmap.height(), frame_})
             .first;
  }
  it->second.lastFrame = frame_;
  return it->second.texture;
}

void TextureCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastFrame >= std::uint64_t(kIdleFrames)) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

SDL_Texture* TextureCache::upload(const Bitmap& bitmap) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, bitmap.surface());
  if (!texture) {
    Log::error(std::string("cannot upload a picture to the renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace platform

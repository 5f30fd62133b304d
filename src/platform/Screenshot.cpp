/*
 * Copies a renderer's current output into a new bitmap, which save() can also write out as a PNG.
 */
#include "platform/Screenshot.h"

#include <SDL.h>

#include "platform/Bitmap.h"
#include "platform/Log.h"

namespace platform {

std::shared_ptr<Bitmap> Screenshot::capture(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 ||
      height <= 0) {
    Log::error(std::string("cannot read the frame: no renderer output. ") + SDL_GetError());
    return nullptr;
  }
  auto bitmap = Bitmap::create(width, height);
  // Pixel memory is tested for before SDL writes into it, row by row at the bitmap's own pitch;
  // RGBA32 fixes the byte order on either endianness.
  if (!bitmap->hasPixels() || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                   bitmap->pixels(), bitmap->pitch()) != 0) {
    Log::error(std::string("cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  bitmap->touch();
  return bitmap;
}

bool Screenshot::save(SDL_Renderer* renderer, const std::string& path) {
  auto bitmap = capture(renderer);
  return bitmap && bitmap->savePng(path);
}

}  // namespace platform

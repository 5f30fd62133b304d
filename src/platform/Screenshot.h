#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;

namespace platform {

class Bitmap;

// Reads back what a renderer has drawn so far in the current frame (before it is presented).
class Screenshot {
 public:
  // The renderer's whole output; null with a log line when it cannot be read.
  static std::shared_ptr<Bitmap> capture(SDL_Renderer* renderer);
  // Captures and writes a PNG through a unique temporary file in the target's folder, renamed
  // over it; false with a log line on failure.
  static bool save(SDL_Renderer* renderer, const std::string& path);
};

}  // namespace platform

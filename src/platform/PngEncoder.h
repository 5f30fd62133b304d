#pragma once

#include <optional>
#include <string>

struct SDL_Surface;

namespace platform {

// Turns pixels into PNG bytes in memory, so that a picture is written to disk through the same
// temporary-file-and-rename path as every other file.
class PngEncoder {
 public:
  // The surface as a PNG; none when it cannot be encoded (the reason is in IMG_GetError).
  static std::optional<std::string> encode(SDL_Surface* surface);
};

}  // namespace platform

/*
 * Encodes a surface by handing SDL_image a hand-made SDL_RWops whose callbacks write into a string
 * instead of a file. The size, seek and write callbacks reach that buffer through the stream's
 * data1 pointer, and seek and write share one position in it. The buffer lives for a single call
 * and is returned only if the save succeeds.
 */
#include "platform/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <new>

namespace platform {

namespace {

// A growing byte buffer behind the stream interface the PNG writer expects.
struct Sink {
  std::string bytes;
  Sint64 at = 0;
};

Sink& sinkOf(SDL_RWops* stream) {
  return *static_cast<Sink*>(stream->hidden.unknown.data1);
}

Sint64 sizeOf(SDL_RWops* stream) {
  return static_cast<Sint64>(sinkOf(stream).bytes.size());
}

Sint64 seekTo(SDL_RWops* stream, Sint64 offset, int whence) {
  Sink& sink = sinkOf(stream);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? sink.at
                                              : static_cast<Sint64>(sink.bytes.size());
  // SDL_SetError returns -1, the failure value of a seek, and the position stays where it was.
  if (base + offset < 0) return SDL_SetError("seek before the start of a PNG buffer");
  sink.at = base + offset;
  return sink.at;
}

std::size_t writeTo(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
  Sink& sink = sinkOf(stream);
  const std::size_t length = size * count;
  const auto at = static_cast<std::size_t>(sink.at);
  // The C caller cannot take an exception; a failed allocation is a short write.
  try {
    // A seek may have gone past the end; the gap is filled with zero bytes.
    if (at > sink.bytes.size()) sink.bytes.resize(at);
    // Overwrites what is there and extends past the end: with 10 bytes held, 4 written at 8 make
    // 12.
    sink.bytes.replace(at, length, static_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    SDL_SetError("out of memory for a PNG");
    return 0;
  }
  sink.at += static_cast<Sint64>(length);
  // Counted in items, not bytes, as SDL expects.
  return count;
}

std::size_t readNothing(SDL_RWops*, void*, std::size_t, std::size_t) {
  return 0;
}

int closeNothing(SDL_RWops*) {
  return 0;
}

struct StreamFreer {
  void operator()(SDL_RWops* stream) const { SDL_FreeRW(stream); }
};

}  // namespace

std::optional<std::string> PngEncoder::encode(SDL_Surface* surface) {
  Sink sink;
  std::unique_ptr<SDL_RWops, StreamFreer> stream(SDL_AllocRW());
  if (!stream) return std::nullopt;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = sizeOf;
  stream->seek = seekTo;
  stream->read = readNothing;
  stream->write = writeTo;
  stream->close = closeNothing;
  stream->hidden.unknown.data1 = &sink;
  // The 0 leaves the stream open, so StreamFreer alone releases it.
  if (IMG_SavePNG_RW(surface, stream.get(), 0) != 0) return std::nullopt;
  return std::move(sink.bytes);
}

}  // namespace platform

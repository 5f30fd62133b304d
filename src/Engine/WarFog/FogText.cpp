/*
 * Packs the fog cells into text for a saved game and unpacks such text into characters again.
 * Write returns an empty text when packing fails, while Inflate gives a reason. Turning the
 * characters back into cells is left to the caller.
 */
#include "Engine/WarFog/FogText.h"

#include <zlib.h>

#include "Engine/WarFog/FogCells.h"
#include "tiled/base64/Base64.h"

std::string FogText::Write(const std::vector<int32_t>& cells) {
  std::vector<uint8_t> characters;
  characters.reserve(cells.size());
  for (int32_t cell : cells) characters.push_back(cell == FogCells::Fogged ? '0' : '1');
  uLongf size = compressBound(characters.size());
  // The buffer has room for the worst case; compress2 then puts the real length into size, and the
  // resize below cuts off the unused tail.
  std::vector<uint8_t> packed(size);
  // Level 6 is zlib's own default; any level reads back the same.
  if (compress2(packed.data(), &size, characters.data(), characters.size(), 6) != Z_OK) return {};
  packed.resize(size);
  return Base64::encode(packed);
}

FogText::Read FogText::Inflate(std::string_view text, std::size_t cellCount) {
  std::vector<uint8_t> packed = Base64::decode(text);
  std::string characters(cellCount, '\0');
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return {std::nullopt, "zlib does not start"};
  stream.next_in = packed.data();
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(characters.data());
  stream.avail_out = static_cast<uInt>(characters.size());
  int result = Z_OK;
  // A full buffer ends the work: what lies beyond the last cell is never needed.
  while (result == Z_OK && stream.avail_out > 0) result = inflate(&stream, Z_NO_FLUSH);
  const std::size_t made = characters.size() - stream.avail_out;
  const char* reason = stream.msg;
  inflateEnd(&stream);
  const bool full = made == cellCount;
  // Two endings are good: a finished stream, even one with too few characters, or a full buffer
  // with the stream still running.
  if (result != Z_STREAM_END && !(full && (result == Z_OK || result == Z_BUF_ERROR))) {
    if (result == Z_BUF_ERROR) return {std::nullopt, "the text ends inside its stream"};
    return {std::nullopt, reason ? reason : "the text is no zlib stream"};
  }
  // A short stream yields a shorter string, so the caller must check the length before it reads a
  // cell.
  characters.resize(made);
  return {std::move(characters), {}};
}

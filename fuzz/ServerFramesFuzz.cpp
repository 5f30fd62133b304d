#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "framework/ServerFrameReader.h"

namespace {

using Items = std::vector<ServerFrameReader::Item>;

bool read(std::string_view stream, std::size_t piece, Items& items, ServerFrameReader& reader) {
  bool sound = true;
  for (std::size_t at = 0; sound && at < stream.size(); at += piece)
    sound = reader.feed(stream.substr(at, piece), items);
  return sound;
}

}  // namespace

// What the game server sent, read in one arrival and again in pieces of a size the first byte
// picks. Both readings give the same commands and texts and agree on an error; no text is
// longer than the caps allow.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = data[0] % 41 + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  ServerFrameReader whole, split;
  Items once, pieces;
  const bool wholeSound = read(stream, stream.size() + 1, once, whole);
  const bool splitSound = read(stream, piece, pieces, split);
  FuzzCheck(wholeSound == splitSound, "both readings agree on an error");
  FuzzCheck(once == pieces, "a split stream gives the same frames");
  for (const ServerFrameReader::Item& item : once)
    if (const auto* text = std::get_if<ServerFrameReader::Text>(&item))
      FuzzCheck(text->text.size() <= ServerFrameReader::kMaxHeldText + ServerFrameReader::kMaxText,
                "texts keep to the cap");
  return 0;
}

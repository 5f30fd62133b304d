#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "tiled/TiledMap.h"

namespace pugi {
class xml_document;
}

// Reads TMX maps: embedded tilesets, tile data in CSV or Base64 (plain or zlib), object and
// image layers. A map that fails any check is refused whole, with a log line naming its
// source, so a bad file can never start a game half-built. Cells the game skips (flipped
// tiles, tiles of a sheet past its first) are kept and named in one warning per map.
class TiledReader {
 public:
  struct Result {
    std::unique_ptr<TiledMap> map;  // null on failure
    std::string error;              // why, on failure

    bool ok() const { return map != nullptr; }
  };

  // `source` names the map in the log line of a failure.
  static Result loadFromXML(const pugi::xml_document& document, std::string_view source);
  static Result loadFromText(std::string_view text, std::string_view source);
  static Result loadFromFile(const std::filesystem::path& path);
};

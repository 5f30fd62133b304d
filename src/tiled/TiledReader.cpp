/*
 * Parses a TMX document, builds a TiledMap from it and checks each cell of its tile layers before
 * handing it out. The text and file entries only parse, then both pass on to loadFromXML. There a
 * TiledError from building or checking becomes a logged failure with a null map. Cells that are
 * valid but cannot be drawn are counted along the way and reported together at the end.
 */
#include "tiled/TiledReader.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "platform/Log.h"
#include "tiled/TiledError.h"

namespace {

// Shared by the parse and the check failures, so the log and the Result carry the same reason. The
// log call comes first because the message is then moved away.
TiledReader::Result fail(std::string_view source, std::string message) {
  platform::Log::error("Cannot read map " + std::string(source) + ": " + message);
  return {nullptr, std::move(message)};
}

// Tiled's horizontal, vertical and diagonal flip bits, the top three of a gid.
constexpr uint32_t kFlipBits = 0xE0000000;

std::string cellName(size_t x, size_t y) {
  return std::to_string(x) + ", " + std::to_string(y);
}

std::string cellCount(size_t count) {
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

// Cells of one cause that the game skips; the first of them is named in the warning.
struct SkippedCells {
  size_t count = 0;
  std::string first;

  void add(const std::string& layer, size_t x, size_t y) {
    // The count is tested before it grows, so only the first cell's place is written down.
    if (count++ == 0) first = "layer \"" + layer + "\" at cell " + cellName(x, y);
  }
  std::string describe(const std::string& cause) const {
    return cellCount(count) + " " + cause + ", the first in " + first;
  }
};

// Every gid other than 0 must name a tile: the map walk would otherwise place nothing without
// a word. Flipped tiles and the tiles of a sheet past its first are real tiles the game only
// cannot draw; it skips them, and the map starts with one warning.
class GidCheck {
 public:
  // Keeps a reference, so the tilesets must outlive the check.
  explicit GidCheck(const TiledTilesets& tilesets) : tilesets_(tilesets) {}

  void check(const TiledTileLayer& layer) {
    for (size_t y = 0; y < layer.data.size(); ++y) {
      for (size_t x = 0; x < layer.data[y].size(); ++x) {
        // Rows hold signed values. The cast brings back the unsigned gid, so one with the top bit
        // set compares as a large number, not a negative one.
        checkCell(layer, x, y, static_cast<uint32_t>(layer.data[y][x]));
      }
    }
  }

  // Empty when no cell is skipped.
  std::string warning() const {
    // Both causes may be present; they are then joined by "; " into one text.
    std::string causes;
    if (flipped_.count > 0) {
      causes = flipped_.describe(
          "whose gid has the flip bits set (a tile flipped or rotated in Tiled; the game does "
          "not flip tiles)");
    }
    if (sheet_.count > 0) {
      causes += (causes.empty() ? "" : "; ") +
                sheet_.describe("with a tile of the tile sheet \"" + sheetName_ +
                                "\" other than its first (a sheet is one image cut into tiles; "
                                "the game reads a tileset as a collection of images, one "
                                "picture per tile, and a sheet as its first tile only)");
    }
    return causes;
  }

 private:
  // A tile can be found and still have no picture file, so the source is tested as well as the
  // pointer.
  bool drawn(uint32_t gid) const {
    const TiledImage* image = tilesets_.imageForGid(gid);
    return image != nullptr && !image->source.empty();
  }

  static std::string gidAt(const TiledTileLayer& layer, size_t x, size_t y, uint32_t gid) {
    return "Layer \"" + layer.name + "\" has gid " + std::to_string(gid) + " at cell " +
           cellName(x, y);
  }

  // Sorts a cell into one of four outcomes: fine, an error, flipped, or a sheet tile. For gid
  // 0x80000005 the bare tile is 5; if 5 has a picture the cell counts as flipped, and if no
  // tileset knows 5 the map is refused.
  void checkCell(const TiledTileLayer& layer, size_t x, size_t y, uint32_t gid) {
    if (gid == 0 || drawn(gid)) return;
    const uint32_t tile = gid & ~kFlipBits;
    const TiledTileset* owner = tilesets_.ownerOf(tile);
    // Tested before the general error, as the tiles of an external tileset are unknown here and
    // the message can tell the user how to mend the map.
    if (owner != nullptr && owner->isExternal()) {
      throw TiledError(gidAt(layer, x, y, gid) + " of the tileset in the external file \"" +
                       owner->source + "\", which the game does not read: embed the tileset " +
                       "in the map");
    }
    const bool sheetTile = owner != nullptr && owner->holdsSheetTile(tile);
    // With no flip bit set, `tile` equals `gid`, which drawn() has already turned down, so the
    // second lookup is needed only for flipped gids.
    if (!sheetTile && (tile == gid || !drawn(tile))) {
      throw TiledError(gidAt(layer, x, y, gid) + " that no tileset holds");
    }
    // A sheet tile that is also flipped is counted here alone, so no cell appears under both
    // causes.
    if (tile != gid) {
      flipped_.add(layer.name, x, y);
      return;
    }
    // Must run before add() raises the count; the warning names the sheet of the first such cell
    // even when several sheets are involved.
    if (sheet_.count == 0) sheetName_ = owner->name;
    sheet_.add(layer.name, x, y);
  }

  const TiledTilesets& tilesets_;
  SkippedCells flipped_;
  SkippedCells sheet_;
  std::string sheetName_;
};

// A file that could not be read has no useful offset, so the offset is given for XML errors alone.
std::string parseFailure(const pugi::xml_parse_result& parsed) {
  if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
    return std::string("Cannot open the file: ") + parsed.description();
  }
  return std::string("Malformed XML: ") + parsed.description() + " at offset " +
         std::to_string(parsed.offset);
}

}  // namespace

TiledReader::Result TiledReader::loadFromXML(const pugi::xml_document& document,
                                             std::string_view source) {
  try {
    std::unique_ptr<TiledMap> map = TiledMap::fromXml(document.document_element());
    // The check needs the finished map, because a gid can be judged only against all tilesets
    // together.
    GidCheck gids(map->tilesets);
    for (const TiledTileLayer* layer : map->layers.getTileLayers()) gids.check(*layer);
    if (const std::string skipped = gids.warning(); !skipped.empty()) {
      platform::Log::warning("Map " + std::string(source) + ": skipped " + skipped);
    }
    return {std::move(map), {}};
  } catch (const TiledError& error) {
    // Only TiledError is turned into a failed Result; an exception of another type passes through
    // to the caller.
    return fail(source, error.what());
  }
}

TiledReader::Result TiledReader::loadFromText(std::string_view text, std::string_view source) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  // A parse failure stops here, so loadFromXML never sees a half-parsed document from this path.
  if (!parsed) return fail(source, parseFailure(parsed));
  return loadFromXML(document, source);
}

TiledReader::Result TiledReader::loadFromFile(const std::filesystem::path& path) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(path.c_str());
  // The path serves as the source name, in this failure and in those of loadFromXML.
  if (!parsed) return fail(path.string(), parseFailure(parsed));
  return loadFromXML(document, path.string());
}

#include "tiled/TiledReader.h"

#include <pugixml.hpp>

#include "platform/Log.h"
#include "tiled/TiledError.h"

namespace {

TiledReader::Result fail(std::string_view source, std::string message) {
  platform::Log::error("Cannot read map " + std::string(source) + ": " + message);
  return {nullptr, std::move(message)};
}

// Every gid other than 0 must have a picture: the map walk would otherwise place nothing, or
// a flipped tile, without a word.
void checkGids(const TiledTileLayer& layer, const TiledTilesets& tilesets) {
  for (size_t y = 0; y < layer.data.size(); ++y) {
    for (size_t x = 0; x < layer.data[y].size(); ++x) {
      const auto gid = static_cast<uint32_t>(layer.data[y][x]);
      if (gid == 0) continue;
      const TiledImage* image = tilesets.imageForGid(gid);
      if (image == nullptr || image->source.empty()) {
        throw TiledError("Layer \"" + layer.name + "\" has gid " + std::to_string(gid) +
                         " at cell " + std::to_string(x) + ", " + std::to_string(y) +
                         " that no tileset holds");
      }
    }
  }
}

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
    for (const TiledTileLayer* layer : map->layers.getTileLayers()) {
      checkGids(*layer, map->tilesets);
    }
    return {std::move(map), {}};
  } catch (const TiledError& error) {
    return fail(source, error.what());
  }
}

TiledReader::Result TiledReader::loadFromText(std::string_view text, std::string_view source) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) return fail(source, parseFailure(parsed));
  return loadFromXML(document, source);
}

TiledReader::Result TiledReader::loadFromFile(const std::filesystem::path& path) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(path.c_str());
  if (!parsed) return fail(path.string(), parseFailure(parsed));
  return loadFromXML(document, path.string());
}

/*
 * Builds the map tree from the root element of a Tiled map. Attributes come first, then tilesets,
 * then layers, with the checks placed so that an infinite or oversized map is refused before its
 * layers are decoded. Refusals are thrown as TiledError, and the half-built map is freed on the
 * way out.
 */
#include "tiled/TiledMap.h"

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "tiled/TiledError.h"
#include "tiled/TiledImageLayer.h"
#include "tiled/TiledUtils.h"

namespace {

// Group layers and anything else unknown are skipped with all they hold.
std::unique_ptr<TiledLayer> readLayer(const pugi::xml_node& node) {
  // The element name picks the reader; a null result tells fromXml to add nothing, which also
  // covers siblings such as tilesets and properties.
  const std::string_view kind = node.name();
  if (kind == "layer") return TiledTileLayer::fromXml(node);
  if (kind == "objectgroup") return TiledObjectLayer::fromXml(node);
  if (kind == "imagelayer") return TiledImageLayer::fromXml(node);
  return nullptr;
}

std::string cellsText(uint32_t width, uint32_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " cells";
}

// Tiled keeps the tiles of an infinite map in chunks, which the reader does not read.
void refuseInfinite(const pugi::xml_node& root) {
  if (TiledUtils::readUint(root, "infinite") == 0) return;
  throw TiledError("The map is infinite (infinite=\"" + TiledUtils::readText(root, "infinite") +
                   "\"), which the game does not read: untick Infinite in the map's properties");
}

// Every tile layer covers the map exactly, so what its data costs is known, and refused, before
// any layer is decoded.
void checkTileLayerSizes(const pugi::xml_node& root, const TiledMap& map) {
  uint64_t layers = 0;
  // Looks at direct children only, the same ones fromXml decodes later; layers inside groups are
  // skipped there and so do not count here.
  for (const pugi::xml_node node : root.children("layer")) {
    const std::string where = "Layer \"" + TiledUtils::readText(node, "name") + "\"";
    const uint32_t width = TiledUtils::readUint(node, "width");
    const uint32_t height = TiledUtils::readUint(node, "height");
    TiledUtils::checkSize(where, width, height);
    if (width != map.width || height != map.height) {
      throw TiledError(where + " of " + cellsText(width, height) + " differs from the map of " +
                       cellsText(map.width, map.height));
    }
    ++layers;
  }
  // The layer count is 64 bits wide and stands first, so the whole product is computed in 64 bits.
  // Three layers on a map of 100 x 50 make 15000 cells.
  const uint64_t cells = layers * map.width * map.height;
  if (cells <= TiledUtils::kMaxTileLayerCells) return;
  throw TiledError("The map's " + std::to_string(layers) + " tile layers of " +
                   cellsText(map.width, map.height) + " hold " + std::to_string(cells) +
                   " cells, more than the " + std::to_string(TiledUtils::kMaxTileLayerCells) +
                   " a map may hold");
}

}  // namespace

std::unique_ptr<TiledMap> TiledMap::fromXml(const pugi::xml_node& root) {
  auto map = std::make_unique<TiledMap>();
  if (const pugi::xml_attribute version = root.attribute("version")) map->version = version.value();
  map->orientation = TiledUtils::readText(root, "orientation");
  // Comes before the size checks, so an infinite map is refused with the message that tells how to
  // change it.
  refuseInfinite(root);
  map->width = TiledUtils::readUint(root, "width");
  map->height = TiledUtils::readUint(root, "height");
  TiledUtils::checkSize("Map", map->width, map->height);
  map->tileWidth = TiledUtils::readUint(root, "tilewidth");
  map->tileHeight = TiledUtils::readUint(root, "tileheight");
  if (const pugi::xml_attribute color = root.attribute("backgroundcolor")) {
    map->backgroundColor = TiledUtils::colorStringToUint(color.value());
  }
  map->properties = TiledProperties::fromXml(root);
  map->description = TiledUtils::readText(root, "description");
  for (const pugi::xml_node tileset : root.children("tileset")) {
    map->tilesets.add(TiledTileset::fromXml(tileset));
  }
  // Needs the map's width and height, already read and checked above, and has to run before the
  // loop below decodes the tile data.
  checkTileLayerSizes(root, *map);
  // Goes through the children in file order whatever their kind, so tile, object and image layers
  // keep their order relative to each other.
  for (const pugi::xml_node child : root.children()) {
    if (auto layer = readLayer(child)) map->layers.addLayer(std::move(layer));
  }
  return map;
}

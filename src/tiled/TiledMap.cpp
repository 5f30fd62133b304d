#include "tiled/TiledMap.h"

#include <pugixml.hpp>
#include <string_view>

#include "tiled/TiledImageLayer.h"
#include "tiled/TiledUtils.h"

namespace {

// Group layers and anything else unknown are skipped with all they hold.
std::unique_ptr<TiledLayer> readLayer(const pugi::xml_node& node) {
  const std::string_view kind = node.name();
  if (kind == "layer") return TiledTileLayer::fromXml(node);
  if (kind == "objectgroup") return TiledObjectLayer::fromXml(node);
  if (kind == "imagelayer") return TiledImageLayer::fromXml(node);
  return nullptr;
}

}  // namespace

std::unique_ptr<TiledMap> TiledMap::fromXml(const pugi::xml_node& root) {
  auto map = std::make_unique<TiledMap>();
  if (const pugi::xml_attribute version = root.attribute("version")) map->version = version.value();
  map->orientation = TiledUtils::readText(root, "orientation");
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
  for (const pugi::xml_node child : root.children()) {
    if (auto layer = readLayer(child)) map->layers.addLayer(std::move(layer));
  }
  return map;
}

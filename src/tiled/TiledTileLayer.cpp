/*
 * Reads a tile layer and makes sure it holds one gid per cell. The size is checked first, then the
 * `data` text is decoded by TiledUtils under a limit derived from that size, and the gids are
 * counted last.
 */
#include "tiled/TiledTileLayer.h"

#include <pugixml.hpp>

#include "tiled/TiledError.h"

namespace {

std::optional<std::string> optionalText(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  return attribute.value();
}

}  // namespace

std::unique_ptr<TiledTileLayer> TiledTileLayer::fromXml(const pugi::xml_node& node) {
  auto layer = std::make_unique<TiledTileLayer>();
  layer->readCommon(node);
  const std::string where = "Layer \"" + layer->name + "\"";
  // Must precede the decoding: it bounds the layer to 1024 x 1024 cells, and so the inflated data
  // to 4 MiB.
  TiledUtils::checkSize(where, layer->width, layer->height);
  const pugi::xml_node data = node.child("data");
  if (!data) throw TiledError(where + " has no data");
  layer->encoding = optionalText(data.attribute("encoding"));
  layer->compression = optionalText(data.attribute("compression"));
  // Widened before multiplying, so the product is not formed in 32 bits. Each gid takes four
  // bytes, hence the limit below.
  const size_t cells = size_t{layer->width} * layer->height;
  layer->data = TiledUtils::stringToTileData(data.text().get(), layer->width, layer->encoding,
                                             layer->compression, cells * 4);
  // Rows are filled to the width before a new one starts, so a matching total is enough: 6 gids at
  // width 3 can only be two full rows.
  size_t gids = 0;
  for (const auto& row : layer->data) gids += row.size();
  if (gids != cells) {
    throw TiledError(where + " holds " + std::to_string(gids) + " gids for " +
                     std::to_string(layer->width) + " x " + std::to_string(layer->height) +
                     " cells");
  }
  return layer;
}

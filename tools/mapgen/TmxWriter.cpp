/*
 * Builds a TMX document in memory and returns it as text. Write first gathers tile names in one
 * grid per layer, row by row, with an empty string for an empty cell. It then numbers the distinct
 * names, and only after that writes the tileset and the layers, as both need the finished numbers.
 * Each layer's numbers go through packLayer, which turns them into bytes, compresses them and
 * hands them to Base64. Asking `pictures` for sizes also draws the tiles, so that they can be
 * saved later.
 */
#include "TmxWriter.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace {

// Drawn and walked in this order: terrain first, markers last.
const char* const kLayerOrder[] = {"anim1", "terrain", "nature",  "buildings",
                                   "units", "box",     "skirmish"};

// Each number becomes four bytes, lowest first, whatever the byte order of the machine: 258 gives
// 2, 1, 0, 0.
std::string packLayer(const std::vector<uint32_t>& gids) {
  std::vector<unsigned char> raw;
  raw.reserve(gids.size() * 4);
  for (uint32_t gid : gids)
    for (int shift = 0; shift < 32; shift += 8)
      raw.push_back(static_cast<unsigned char>(gid >> shift));
  // compressBound gives the most room the result can need; compress2 then sets size to the bytes
  // really used, and the resize below cuts off the rest.
  uLongf size = compressBound(raw.size());
  std::vector<unsigned char> packed(size);
  if (compress2(packed.data(), &size, raw.data(), raw.size(), 9) != Z_OK)
    throw std::runtime_error("cannot compress a layer");
  packed.resize(size);
  return TmxWriter::Base64(packed);
}

}  // namespace

std::string TmxWriter::Base64(const std::vector<unsigned char>& bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t a = bytes[i];
    // Bytes missing from the last group count as zero, and '=' takes the place of the characters
    // they would fill. The single byte 0x4d gives "TQ==".
    const uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    const uint32_t group = a << 16 | b << 8 | c;
    out += kAlphabet[group >> 18 & 63];
    out += kAlphabet[group >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[group >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::string TmxWriter::Write(const Terrain& terrain, const TerrainLook& look,
                             const std::vector<Placement>& placements,
                             const std::set<std::string>& knownTerrain, TilePictures& pictures,
                             const std::string& background) {
  const int w = terrain.width(), h = terrain.height();
  // References into this map stay valid while further layers are added, so ground and scrolling
  // can be held across later insertions.
  std::map<std::string, std::vector<std::string>> layers;
  if (!background.empty()) {
    if (!knownTerrain.count(background))
      throw std::runtime_error("the art has no background picture " + background);
    // The game takes the layer's first tile; off the outer ring, as every object tile is.
    std::vector<std::string>& scrolling = layers["anim1"];
    scrolling.resize(static_cast<size_t>(w) * h);
    // Index w + 1 is column 1 of row 1.
    scrolling[static_cast<size_t>(w) + 1] = background;
  }
  std::vector<std::string>& ground = layers["terrain"];
  ground.resize(static_cast<size_t>(w) * h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      std::string tile = look.tileAt(terrain, col, row);
      if (!knownTerrain.count(tile))
        throw std::runtime_error("the art has no terrain tile " + tile);
      ground[static_cast<size_t>(row) * w + col] = std::move(tile);
    }
  // The marker layer is written even when empty, so that every map has the layers a map
  // editor expects to find.
  layers["box"].resize(static_cast<size_t>(w) * h);
  for (const Placement& p : placements) {
    // A layer comes into being with its first placement. Its name must also stand in kLayerOrder,
    // because the loop that writes the layers visits only those names.
    std::vector<std::string>& cells = layers[p.layer];
    cells.resize(static_cast<size_t>(w) * h);
    // The placement's row and column must lie inside the map. A filled cell is an error, since a
    // layer holds one tile a cell and the earlier one would be lost.
    std::string& cell = cells[static_cast<size_t>(p.row) * w + p.col];
    if (!cell.empty())
      throw std::runtime_error("two tiles in one cell of layer " + p.layer + ": " + cell + ", " +
                               p.tile);
    cell = p.tile;
  }

  // The map keeps one entry for each name and sorts them, so the numbers do not depend on where
  // the tiles stand.
  std::map<std::string, uint32_t> gids;
  for (const auto& [name, cells] : layers)
    for (const std::string& tile : cells)
      if (!tile.empty()) gids.emplace(tile, 0);
  // Numbers start at 1 because 0 stands for an empty cell in the layer data.
  uint32_t next = 1;
  for (auto& [tile, gid] : gids) gid = next++;

  pugi::xml_document doc;
  auto declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node map = doc.append_child("map");
  map.append_attribute("version") = "1.10";
  map.append_attribute("tiledversion") = "1.10.2";
  map.append_attribute("orientation") = "orthogonal";
  map.append_attribute("renderorder") = "right-down";
  map.append_attribute("width") = w;
  map.append_attribute("height") = h;
  map.append_attribute("tilewidth") = 32;
  map.append_attribute("tileheight") = 32;
  map.append_attribute("infinite") = 0;
  // The attribute takes its place in the element now and gets its value at the end, once the
  // layers are counted.
  pugi::xml_attribute nextLayer = map.append_attribute("nextlayerid");
  map.append_attribute("nextobjectid") = 1;

  // A collection's tile size is that of its largest picture.
  int tileWidth = 32, tileHeight = 32;
  for (const auto& [tile, gid] : gids) {
    tileWidth = std::max(tileWidth, pictures.of(tile).width());
    tileHeight = std::max(tileHeight, pictures.of(tile).height());
  }
  pugi::xml_node tileset = map.append_child("tileset");
  tileset.append_attribute("firstgid") = 1;
  tileset.append_attribute("name") = "brevorn";
  tileset.append_attribute("tilewidth") = tileWidth;
  tileset.append_attribute("tileheight") = tileHeight;
  tileset.append_attribute("tilecount") = static_cast<unsigned>(gids.size());
  tileset.append_attribute("columns") = 0;
  pugi::xml_node grid = tileset.append_child("grid");
  grid.append_attribute("orientation") = "orthogonal";
  grid.append_attribute("width") = 1;
  grid.append_attribute("height") = 1;
  for (const auto& [tile, gid] : gids) {
    pugi::xml_node node = tileset.append_child("tile");
    // Ids inside a tileset count from 0, and firstgid is 1: the tile with number 5 has id 4.
    node.append_attribute("id") = gid - 1;
    pugi::xml_node image = node.append_child("image");
    image.append_attribute("width") = pictures.of(tile).width();
    image.append_attribute("height") = pictures.of(tile).height();
    image.append_attribute("source") = (tile + ".png").c_str();
  }

  int layerId = 1;
  for (const char* name : kLayerOrder) {
    const auto found = layers.find(name);
    if (found == layers.end()) continue;
    std::vector<uint32_t> cells;
    // at finds each name, as the numbering above went through the same layers.
    for (const std::string& tile : found->second) cells.push_back(tile.empty() ? 0 : gids.at(tile));
    pugi::xml_node layer = map.append_child("layer");
    layer.append_attribute("id") = layerId++;
    layer.append_attribute("name") = name;
    layer.append_attribute("width") = w;
    layer.append_attribute("height") = h;
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = "base64";
    data.append_attribute("compression") = "zlib";
    data.append_child(pugi::node_pcdata).set_value(packLayer(cells).c_str());
  }
  // One more than the last id used: with only "terrain" and "box" the ids are 1 and 2, and this is
  // 3.
  nextLayer = layerId;

  std::ostringstream out;
  doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

/*
 * Turns tile names into pictures and keeps them. of looks a name up and calls Draw on a miss; Draw
 * splits the name at its first slash and passes it to Terrain, Marker or Object, and what has a
 * size in cells goes on to Footprint. writeAll knows only the names asked for so far, so it has to
 * run after the maps that share the object are written. Later drawing covers earlier drawing,
 * which fixes the order of the calls inside each picture.
 */
#include "TilePictures.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "Layout.h"
#include "Png.h"

namespace {

// One map cell in pixels; it has to agree with the tile width and height of 32 that TmxWriter puts
// into the map.
constexpr int kCell = 32;
constexpr uint32_t kWater = 0xff2a64a8;
constexpr uint32_t kWhite = 0xffffffff;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Longer names first: "snowrock" before "snow", "deadgrass" before "grass".
uint32_t groundColour(std::string_view name) {
  static constexpr std::pair<std::string_view, uint32_t> kGrounds[] = {
      {"snowrock", 0xff9aa4ac}, {"deadgrass", 0xff8a8a4e}, {"grass", 0xff4a8c3a},
      {"snow", 0xffe4ecf2},     {"dirt", 0xff8c6c44},      {"rock", 0xff6e6e6e},
      {"water", kWater},        {"ice", 0xffbfe3f0},       {"shore", 0xff4a8c3a}};
  for (const auto& [prefix, colour] : kGrounds)
    if (startsWith(name, prefix)) return colour;
  // Opaque magenta makes a name with no listed ground stand out.
  return 0xffff00ff;
}

// A shade darker, for frames and speckles.
uint32_t darker(uint32_t colour) {
  uint32_t out = colour & 0xff000000;
  // Each colour channel is scaled on its own and rounded down, and alpha is kept: 0xff4a8c3a
  // becomes 0xff37692b.
  for (int shift = 0; shift < 24; shift += 8) out |= ((colour >> shift & 0xff) * 3 / 4) << shift;
  return out;
}

uint32_t withAlpha(uint32_t colour, uint32_t alpha) {
  return (colour & 0x00ffffff) | alpha << 24;
}

// A shore is land with water along the named sides; "shore_ine" and its like keep land only in
// the named corner, so water runs along the two sides away from it.
void drawShore(TilePicture& picture, std::string_view sides) {
  constexpr int kBand = 10;
  const bool inner = startsWith(sides, "i");
  if (inner) sides.remove_prefix(1);
  const bool n = sides.find('n') != std::string_view::npos;
  const bool s = sides.find('s') != std::string_view::npos;
  const bool e = sides.find('e') != std::string_view::npos;
  const bool w = sides.find('w') != std::string_view::npos;
  if (inner) {
    // For "ine" the bands are the bottom ten rows and the left ten columns, which leaves 22 x 22
    // pixels of land at the top right.
    picture.fill(0, n ? kCell - kBand : 0, kCell, kBand, kWater);
    picture.fill(e ? 0 : kCell - kBand, 0, kBand, kCell, kWater);
    return;
  }
  // Two sides that meet mean water in that corner only: "ne" fills 10 x 10 pixels from (22, 0). A
  // single side gets a full band instead.
  const bool corner = (n || s) && (e || w);
  const int top = s ? kCell - kBand : 0, left = e ? kCell - kBand : 0;
  if (corner) {
    picture.fill(left, top, kBand, kBand, kWater);
    return;
  }
  if (n || s) picture.fill(0, top, kCell, kBand, kWater);
  if (e || w) picture.fill(left, 0, kBand, kCell, kWater);
}

}  // namespace

const TilePicture& TilePictures::of(const std::string& tile) {
  auto found = drawn_.find(tile);
  // Nodes of a std::map do not move, so references returned earlier stay valid while more tiles
  // are added.
  if (found == drawn_.end()) found = drawn_.emplace(tile, Draw(tile)).first;
  return found->second;
}

void TilePictures::writeAll(const std::filesystem::path& folder) const {
  for (const auto& [tile, picture] : drawn_) {
    const std::filesystem::path file = folder / (tile + ".png");
    // A name such as "units/oil" needs its sub-folder first; a folder that is already there is no
    // error.
    std::filesystem::create_directories(file.parent_path());
    Png::WriteRgba(file, picture.width(), picture.height(), picture.rgba());
  }
}

TilePicture TilePictures::Draw(const std::string& tile) {
  const size_t slash = tile.find('/');
  if (slash == std::string::npos) return Terrain(tile);
  const std::string folder = tile.substr(0, slash), name = tile.substr(slash + 1);
  if (folder == "system") return Marker(name);
  return Object(folder, name);
}

TilePicture TilePictures::Terrain(const std::string& name) {
  TilePicture picture(kCell, kCell);
  const uint32_t ground = groundColour(name);
  picture.fill(0, 0, kCell, kCell, ground);
  // The variant's number moves the speckles, so that variants tell apart in the editor.
  picture.speckle(0, 0, kCell, kCell, darker(ground),
                  name.empty() ? 0u : static_cast<unsigned>(name.back()), 9);
  // Drawn after the speckles, so that the water bands stay plain. The 6 is the length of "shore_".
  if (startsWith(name, "shore_")) drawShore(picture, std::string_view(name).substr(6));
  return picture;
}

TilePicture TilePictures::Marker(const std::string& name) {
  if (name == "start") {
    const Layout::Shape room = Layout::ShapeOf(name);
    return Footprint(name, room.width, room.height, 0xffe8c820);
  }
  static const std::map<std::string, std::pair<uint32_t, std::string>> kMarkers = {
      {"water_rect", {0x802a64a8, ""}},        {"empty_rect", {0x80505050, ""}},
      {"buildings_rect", {0x80803020, ""}},    {"zone1", {0xc0d040d0, "zone"}},
      {"buildingPlace", {0xc020c0c0, "site"}}, {"allenemyaliaced", {0xc08040b0, "ally"}}};
  const auto found = kMarkers.find(name);
  // Both branches give a temporary pair, which the reference keeps alive to the end of the method.
  // An unknown marker turns grey and shows its own name, cut to the seven letters that fit.
  const auto& [colour, label] =
      found == kMarkers.end() ? std::pair<uint32_t, std::string>{0xc0808080, name} : found->second;
  TilePicture picture(kCell, kCell);
  picture.fill(0, 0, kCell, kCell, colour);
  picture.frame(0, 0, kCell, kCell, 1, withAlpha(darker(colour), 0xff));
  picture.label(label, 2, 2, 1, kWhite);
  return picture;
}

TilePicture TilePictures::Object(const std::string& folder, const std::string& name) {
  if (name == "tiberium") {
    TilePicture tree(kCell, kCell);
    tree.fill(14, 22, 4, 10, 0xff5a3a1a);
    // The crown ends at row 23 and so covers the top two rows of the trunk, which starts at row
    // 22.
    tree.fill(6, 2, 20, 22, 0xff1f5a1f);
    tree.speckle(6, 2, 20, 22, 0xff2f7a2f, 1, 5);
    return tree;
  }
  static const std::map<std::string, uint32_t> kFolders = {
      {"units", 0xff3060d0}, {"units1", 0xffc03030}, {"units2", 0xff8040b0}};
  uint32_t colour = name == "gminer" ? 0xffc0a020 : name == "oil" ? 0xff202020 : 0xff808080;
  // The folder wins over the name: "units/oil" is blue, not near black.
  if (const auto found = kFolders.find(folder); found != kFolders.end()) colour = found->second;
  const Layout::Shape shape = Layout::ShapeOf(name);
  return Footprint(name, shape.width, shape.height, colour);
}

// The object covers the cells above its tile's cell: the picture is one row taller, and the
// editor, which draws a tall tile upward from its cell, puts the box where the game puts it.
TilePicture TilePictures::Footprint(const std::string& name, int columns, int rows,
                                    uint32_t colour) {
  const int width = columns * kCell, height = rows * kCell;
  TilePicture picture(width, height + kCell);
  picture.fill(0, 0, width, height, withAlpha(colour, 0xa0));
  picture.frame(0, 0, width, height, 2, darker(colour));
  // The large letters are used only if the whole name fits. One column leaves 26 pixels, (26 + 2)
  // / 8 = 3 letters at scale 2, so a longer name falls back to scale 1, where label may still cut
  // it.
  const int scale = TilePicture::LabelFits(width - 6, 2) >= static_cast<int>(name.size()) ? 2 : 1;
  picture.label(name, 3, 3, scale, kWhite);
  // Only the leftmost cell of the extra row is outlined; the rest of that row stays transparent.
  picture.frame(0, height, kCell, kCell, 1, withAlpha(colour, 0xc0));
  return picture;
}

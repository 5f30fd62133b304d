#include "platform/TextureAtlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace platform {

namespace {

// Case-insensitive, with the exact spelling breaking ties so the order is total.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  auto lowered = [](std::string s) {
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string la = lowered(a), lb = lowered(b);
  return la != lb ? la < lb : a < b;
}

// A finite number, or nothing when the attribute is missing or not a number.
std::optional<double> number(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  std::istringstream in(attribute.value());
  double value;
  if (!(in >> value) || !std::isfinite(value)) return std::nullopt;
  in >> std::ws;
  // Only white space may follow the number: "12 " gives 12, while "12px" gives nothing.
  if (!in.eof()) return std::nullopt;
  return value;
}

}  // namespace

TextureAtlas::TextureAtlas(std::string_view xml, std::shared_ptr<Bitmap> page) {
  build(parse(xml, imagePath_), std::move(page));
}

std::vector<TextureAtlas::Entry> TextureAtlas::parse(std::string_view xml, std::string& imagePath) {
  std::vector<Entry> entries;
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    Log::error(std::string("texture atlas: unreadable XML at byte ") +
               std::to_string(parsed.offset) + ": " + parsed.description());
    return entries;
  }
  pugi::xml_node atlas = document.child("TextureAtlas");
  if (!atlas) {
    Log::error("texture atlas: no <TextureAtlas> element");
    return entries;
  }
  // A missing attribute reads as an empty string, which load takes to mean that no picture is
  // named.
  imagePath = atlas.attribute("imagePath").value();
  for (pugi::xml_node node : atlas.children("SubTexture")) {
    std::string name = node.attribute("name").value();
    auto x = number(node, "x"), y = number(node, "y");
    auto width = number(node, "width"), height = number(node, "height");
    if (name.empty()) {
      Log::error("texture atlas: skipped an entry without a name");
      continue;
    }
    if (!x || !y || !width || !height || *width < 0 || *height < 0) {
      Log::error("texture atlas: skipped the entry \"" + name +
                 "\": x, y, width and height must be numbers, the sizes not negative");
      continue;
    }
    Entry entry{name, {*x, *y, *width, *height}, std::nullopt};
    auto frameX = number(node, "frameX"), frameY = number(node, "frameY");
    auto frameWidth = number(node, "frameWidth"), frameHeight = number(node, "frameHeight");
    // One frame attribute is enough to make a frame, and the others get defaults. With a width of
    // 20, a height of 10 and only frameX="-3", the frame is x 3, y 0, 20 by 10. The sign flips
    // because the file stores the offset negated.
    if (frameX || frameY || frameWidth || frameHeight)
      entry.frame = Rectangle{-frameX.value_or(0), -frameY.value_or(0), frameWidth.value_or(*width),
                              frameHeight.value_or(*height)};
    entries.push_back(std::move(entry));
  }
  return entries;
}

void TextureAtlas::build(const std::vector<Entry>& entries, std::shared_ptr<Bitmap> page) {
  if (!page) {
    // Starting from 1 keeps the placeholder from having no area when there are no entries. An
    // entry whose right edge is at 99.5 needs a width of 100. The cap of 1e6 is applied before the
    // cast so the int cannot overflow.
    double width = 1, height = 1;
    for (const Entry& entry : entries) {
      width = std::max(width, entry.region.right());
      height = std::max(height, entry.region.bottom());
    }
    page = Bitmap::placeholder(int(std::ceil(std::min(width, 1e6))),
                               int(std::ceil(std::min(height, 1e6))));
  }
  // The page must be set before the loop, since addRegion cuts from page_.
  page_ = Texture::fromBitmap(std::move(page));
  for (const Entry& entry : entries) addRegion(entry.name, entry.region, entry.frame);
}

TextureAtlas TextureAtlas::load(const std::string& xmlPath, bool headless) {
  std::ifstream in(xmlPath, std::ios::binary);
  if (!in) {
    Log::error("texture atlas: cannot read " + xmlPath);
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  TextureAtlas atlas;
  // The temporary text lives only for this call, which is enough because the entries own copies of
  // their names.
  std::vector<Entry> entries = parse(text.str(), atlas.imagePath_);
  std::shared_ptr<Bitmap> page;
  if (!atlas.imagePath_.empty()) {
    std::filesystem::path picture = std::filesystem::path(xmlPath).parent_path() / atlas.imagePath_;
    std::error_code ec;
    // Headless, a picture that does not exist is never passed to the loader, so page stays null
    // and build makes the placeholder. The error_code form reports a failed check as false instead
    // of throwing.
    if (!headless || std::filesystem::exists(picture, ec))
      page = Bitmap::load(picture.string(), Bitmap::Pixels::Rereadable);
  } else if (!headless) {
    Log::error("texture atlas: " + xmlPath + " names no picture");
  }
  atlas.build(entries, std::move(page));
  return atlas;
}

void TextureAtlas::addRegion(std::string name, const Rectangle& region,
                             std::optional<Rectangle> frame) {
  // A repeated name replaces the earlier texture, so the last entry in the file wins. Copies
  // already handed out keep their old region and share ownership of the page bitmap, so they may
  // outlive the atlas.
  textures_.insert_or_assign(std::move(name), Texture::sub(page_, region, frame));
}

Texture TextureAtlas::getTexture(std::string_view name) const {
  auto found = textures_.find(name);
  return found == textures_.end() ? Texture() : found->second;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
  std::vector<std::string> names;
  // Names with a common prefix are neighbours in the map, so the scan starts at the first possible
  // one and stops at the first that differs.
  for (auto it = textures_.lower_bound(prefix);
       it != textures_.end() && std::string_view(it->first).starts_with(prefix); ++it)
    names.push_back(it->first);
  // The map orders by bytes, which puts "Zoo" before "ant"; sorting again puts "ant" first.
  std::sort(names.begin(), names.end(), lessIgnoringCase);
  return names;
}

std::vector<Texture> TextureAtlas::getTextures(std::string_view prefix) const {
  std::vector<Texture> textures;
  // The find cannot miss, as getNames took each name from this same map.
  for (const std::string& name : getNames(prefix)) textures.push_back(textures_.find(name)->second);
  return textures;
}

}  // namespace platform

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Texture.h"

namespace platform {

// Named parts of one page picture, read from the usual XML atlas format:
// <TextureAtlas imagePath="page.png"><SubTexture name x y width height
// [frameX frameY frameWidth frameHeight]/>...</TextureAtlas>.
// Bad entries are logged and skipped; a broken file gives an atlas without entries.
class TextureAtlas {
 public:
  TextureAtlas() = default;
  // Reads XML text over a page; without a page, a placeholder just large enough for every entry
  // stands in.
  TextureAtlas(std::string_view xml, std::shared_ptr<Bitmap> page);

  // Reads the XML file and its picture (imagePath, relative to the XML's folder), which drops its
  // pixels once drawn (see Bitmap). A missing picture is replaced by a placeholder: silently when
  // `headless`, else with a log line.
  static TextureAtlas load(const std::string& xmlPath, bool headless = false);

  // An empty texture when there is no such name.
  Texture getTexture(std::string_view name) const;
  // Textures whose name starts with the prefix, sorted by name (case-insensitive).
  std::vector<Texture> getTextures(std::string_view prefix = "") const;
  std::vector<std::string> getNames(std::string_view prefix = "") const;
  void addRegion(std::string name, const Rectangle& region,
                 std::optional<Rectangle> frame = std::nullopt);
  std::size_t size() const { return textures_.size(); }

  const Texture& page() const { return page_; }
  const std::string& imagePath() const { return imagePath_; }

 private:
  struct Entry {
    std::string name;
    Rectangle region;
    std::optional<Rectangle> frame;
  };

  static std::vector<Entry> parse(std::string_view xml, std::string& imagePath);
  void build(const std::vector<Entry>& entries, std::shared_ptr<Bitmap> page);

  Texture page_;
  std::string imagePath_;
  std::map<std::string, Texture, std::less<>> textures_;
};

}  // namespace platform

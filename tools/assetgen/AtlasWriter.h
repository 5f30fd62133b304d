#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

// A finished picture under its texture name.
struct NamedPicture {
  std::string name;
  const Canvas* canvas;
};

// Packs pictures into atlas pages of at most 2048 x 2048 (PNG plus the XML description in the
// usual TextureAtlas format), cutting away transparent borders where that saves room.
class AtlasWriter {
 public:
  static constexpr int kPageSize = 2048;

  explicit AtlasWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Writes group_0.png/.xml, group_1.png/.xml, ... and returns the page file names (PNG).
  std::vector<std::string> write(const std::string& group,
                                 const std::vector<NamedPicture>& pictures) const;

 private:
  struct Placed;
  void writePage(const std::string& base, const std::vector<Placed>& page) const;

  std::filesystem::path folder_;
};

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/Bitmap.h"
#include "platform/TextureAtlas.h"

// Any bytes as an atlas file, over a small page and over none (then a placeholder stands in).
// Every entry the reader keeps is found again by its name and by its prefix.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<platform::Bitmap> page;
  if (size % 2) page = platform::Bitmap::create(16, 16);
  const platform::TextureAtlas atlas(xml, page);
  const auto names = atlas.getNames();
  FuzzCheck(names.size() == atlas.size(), "every entry is listed");
  FuzzCheck(atlas.getTextures().size() == atlas.size(), "every entry has a texture");
  for (const std::string& name : names)
    FuzzCheck(!atlas.getNames(name).empty(), "an entry is found by its own name as a prefix");
  return 0;
}

/*
 * Lists the assets folder once on construction, then loads one queued file per clock step into a
 * static registry of textures by name. A description registers the pictures it names and claims
 * its page file; a picture that no description claimed is registered under its own file name.
 * Lookups see only what has been loaded so far, so code that needs the full set has to wait for
 * the COMPLETE event.
 */
#include "img/atlas/code/myAtlases.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <system_error>
#include <utility>

#include "framework/Files/AtlasEvent.h"
#include "framework/Files/FileManager.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/TextureAtlas.h"

namespace fs = std::filesystem;
using platform::Log;
using platform::Texture;

namespace {

std::string lowerExtension(const fs::path& file) {
  std::string extension = file.extension().string();
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool isDescription(const fs::path& file) {
  return lowerExtension(file) == ".xml";
}

bool isPicture(const fs::path& file) {
  std::string extension = lowerExtension(file);
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Every file under the folder; descriptions first, so each atlas has claimed its page before the
// pictures of their own are taken.
std::vector<fs::path> filesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec), end;
  if (ec) {
    Log::error("texture store: cannot read the folder " + folder.string() + ": " + ec.message());
    return files;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      Log::error("texture store: stopped listing " + folder.string() + ": " + ec.message());
      break;
    }
    // Paths are normalised here as the page path is in loadAtlas; otherwise the lookup in pages_
    // could miss the same file written differently. An entry whose type cannot be read is left
    // out.
    if (it->is_regular_file(ec)) files.push_back(it->path().lexically_normal());
  }
  // Directory order is unspecified, so comparing paths gives a fixed load order, and with it the
  // same winner whenever two files supply one name.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    bool da = isDescription(a), db = isDescription(b);
    return da != db ? da : a < b;
  });
  return files;
}

}  // namespace

myAtlases::myAtlases(platform::Juggler& juggler)
    : juggler_(juggler), queue_(filesOf(FileManager::GetAssetsDir())) {
  // The registry is static and would otherwise still hold the pictures of an earlier store.
  registry_.clear();
  juggler_.add(this);
}

Texture myAtlases::getTexture(std::string_view mask, int atlasIndex) {
  auto found = registry_.find(mask);
  if (found != registry_.end()) return found->second;
  Log::warning("texture is not exists: " + std::string(mask));
  return {};
}

std::vector<Texture> myAtlases::getTextures(std::string_view mask) {
  std::vector<Texture> textures;
  // Names sharing a prefix lie side by side in the map, so the walk starts at the first possible
  // one and ends at the first mismatch. For "run", the names "rum", "run001", "run002" and "rut"
  // yield the middle two; an empty mask yields the whole registry.
  for (auto it = registry_.lower_bound(mask);
       it != registry_.end() && std::string_view(it->first).starts_with(mask); ++it)
    textures.push_back(it->second);
  return textures;
}

void myAtlases::AddTexture(std::string name, Texture texture) {
  registry_.insert_or_assign(std::move(name), std::move(texture));
}

void myAtlases::Reset() {
  registry_.clear();
}

std::string myAtlases::ProgressText(double ratio) {
  // One file of three gives 33. Zero, negative and NaN ratios fail the comparison and give 0, and
  // a ratio above 1 is held at 100.
  int percent = ratio > 0 ? static_cast<int>(std::trunc(100 * std::min(ratio, 1.0))) : 0;
  return "load atlases " + std::to_string(percent) + " % ...";
}

void myAtlases::advanceTime(double seconds) {
  if (next_ < queue_.size()) {
    loadFile(queue_[next_]);
    ++next_;
  }
  // An empty folder counts as fully done, so it reports 100 % and completes on the first step.
  double ratio = queue_.empty() ? 1.0 : double(next_) / double(queue_.size());
  if (FileManager::ProgressMessage) FileManager::ProgressMessage(ProgressText(ratio));
  if (next_ < queue_.size()) return;
  // Leaving the clock before the event goes out means no further step can send COMPLETE again.
  juggler_.remove(this);
  // Last, as a listener may destroy the store.
  AtlasEvent event(AtlasEvent::COMPLETE);
  dispatchEvent(event);
}

void myAtlases::loadFile(const fs::path& file) {
  if (isDescription(file))
    loadAtlas(file);
  else if (isPicture(file))
    loadPicture(file);
  else
    Log::info("texture store: " + file.string() + " is neither an atlas nor a picture; skipped");
}

void myAtlases::loadAtlas(const fs::path& file) {
  platform::TextureAtlas atlas = platform::TextureAtlas::load(file.string(), true);
  if (atlas.imagePath().empty()) {
    Log::error("texture store: skipped " + file.string() + ", which names no atlas picture");
    return;
  }
  // The description names its page relative to its own folder, not to the assets folder.
  fs::path page = (file.parent_path() / atlas.imagePath()).lexically_normal();
  // Claimed before the pixels are checked, so that a page that cannot be read is not tried again
  // as a separate picture.
  pages_.insert(page);
  const auto& bitmap = atlas.page().bitmap();
  if (!bitmap || !bitmap->hasPixels()) {
    Log::error("texture store: skipped " + file.string() + ", whose picture " + page.string() +
               " cannot be read");
    return;
  }
  for (const std::string& name : atlas.getNames()) addLoaded(name, atlas.getTexture(name), file);
}

void myAtlases::loadPicture(const fs::path& file) {
  if (pages_.contains(file)) return;
  std::shared_ptr<platform::Bitmap> bitmap =
      platform::Bitmap::load(file.string(), platform::Bitmap::Pixels::Rereadable);
  if (!bitmap) {
    Log::error("texture store: skipped " + file.string() + ", which cannot be decoded");
    return;
  }
  // The folder and extension are dropped: "units/hero.png" becomes "hero". Separate pictures load
  // after all descriptions, so one of them replaces an atlas picture of the same name.
  addLoaded(file.stem().string(), Texture::fromBitmap(std::move(bitmap)), file);
}

void myAtlases::addLoaded(const std::string& name, Texture texture, const fs::path& file) {
  // Two files giving one name means the art and the key table disagree somewhere.
  if (registry_.contains(name))
    Log::warning("texture store: " + file.string() + " gives \"" + name + "\" a second time");
  AddTexture(name, std::move(texture));
}

#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animatable.h"
#include "platform/EventDispatcher.h"
#include "platform/Juggler.h"
#include "platform/Texture.h"

// The store of every packaged picture, shared by the whole program. Made once at start: it works
// through the art folder one file per frame on the animation clock, reports "load atlases N % ..."
// through FileManager::ProgressMessage after each file, and then sends AtlasEvent::COMPLETE once.
// A file that cannot be read is logged and skipped; loading goes on.
class myAtlases : public platform::EventDispatcher, private platform::Animatable {
 public:
  // Empties the registry and starts loading; nothing is loaded before the clock's next step.
  explicit myAtlases(platform::Juggler& juggler = platform::Juggler::main());

  // The picture of exactly that name, or an empty texture with the line "texture is not exists".
  // Which atlas holds it does not matter, so `atlasIndex` is not used.
  static platform::Texture getTexture(std::string_view mask, int atlasIndex = -1);
  // A new list of every picture whose name starts with `mask`, in byte order of the names; with
  // three-digit frame numbers that is frame order.
  static std::vector<platform::Texture> getTextures(std::string_view mask);
  // Pictures stay loaded for the whole run, so this releases nothing.
  static void RemoveAtlasses() {}

  // Registers one picture; a later one of the same name replaces it. Tests use it as a fake atlas.
  static void AddTexture(std::string name, platform::Texture texture);
  // Forgets every picture, for tests that build many stores in one process.
  static void Reset();
  // The progress text for a fraction of the folder done, its percent cut toward zero.
  static std::string ProgressText(double ratio);

 private:
  void advanceTime(double seconds) override;
  void loadFile(const std::filesystem::path& file);
  void loadAtlas(const std::filesystem::path& file);
  void loadPicture(const std::filesystem::path& file);
  void addLoaded(const std::string& name, platform::Texture texture,
                 const std::filesystem::path& file);

  static inline std::map<std::string, platform::Texture, std::less<>> registry_;

  platform::Juggler& juggler_;
  std::vector<std::filesystem::path> queue_;
  std::size_t next_ = 0;
  // Atlas pages already taken in by their descriptions, so they do not count as pictures of their
  // own.
  std::set<std::filesystem::path> pages_;
};

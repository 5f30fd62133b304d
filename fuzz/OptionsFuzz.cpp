#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzFolders.h"
#include "Menu/myOptions.h"
#include "framework/GooglePlay/Social.h"
#include "platform/FileStore.h"

namespace {

// Every setting that "options.xml" stores.
struct Stored {
  int soundVolume, musicVolume, mission, mapVer, sigIn, antiAliasing, hello, deceleration;
  int ratedBox, disableVoices, progress, userLevel;
  bool showAgainSigIn, vertical, showStats, saveToCache;
  std::string language, typeSocial;

  bool operator==(const Stored&) const = default;
};

Stored stored() {
  using O = myOptions;
  return {O::SoundVolume,
          O::MusicVolume,
          O::Mission,
          O::mapVer,
          O::SigIN,
          O::AntiAliasing,
          O::Hello,
          O::decelerationRate,
          O::ratedBox,
          O::DisableAdditionalVoices,
          O::currentMissionProgress(),
          O::userLevel(),
          O::ShowAgainSigin,
          O::Vertical,
          O::showStats,
          O::SaveToCashe,
          O::Language,
          Social::TypeSocial};
}

}  // namespace

// Any bytes as both copies of "options.xml", read as the game reads them at start. Whatever was
// taken, the game writes a file that it reads back to the same settings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path cacheCopy = FuzzFolders::gameFolder() / "options.xml";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::FileStore::write(cacheCopy, text);
  platform::FileStore::write(Social::DocumentsOptionsPath(), text);
  myOptions::ResetDefaults();
  myOptions::ReadOptions();

  const Stored taken = stored();
  FuzzCheck(myOptions::SaveOptions(), "the settings are written");
  myOptions::ResetDefaults();
  FuzzCheck(myOptions::ReadData(platform::FileStore::read(cacheCopy)),
            "the written settings are read");
  FuzzCheck(stored() == taken, "the written settings read back the same");
  return 0;
}

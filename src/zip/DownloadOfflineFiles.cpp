/*
 * Hands the packaged archives to ZipHelper, which unpacks them later in timer ticks, after wiping
 * the old folder when a reload is due. An exception while starting one archive is logged and does
 * not hold back the other.
 */
#include "zip/DownloadOfflineFiles.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "platform/FileUrl.h"
#include "platform/Log.h"
#include "zip/ZipHelper.h"

namespace {

// A language code comes from the settings file; only plain codes may name an archive.
bool isLanguageCode(const std::string& code) {
  // Lower-case letters leave no dot or slash to lead out of the folder: "en" passes, "../en" does
  // not.
  return !code.empty() && code.size() <= 8 &&
         std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::islower(c); });
}

}  // namespace

void DownloadOfflineFiles::DownloadFiles(const std::function<void()>& done) {
  // The wipe comes first because ZipHelper skips files that already exist, so old pages would
  // stay.
  if (myOptions::NeedReload) WipeOfflineFolder();
  // Both starts pass the same callback, since ZipHelper keeps one completion slot and the later
  // start replaces it.
  StartUnpacking("img_offline.zip", done);
  if (isLanguageCode(myOptions::Language))
    StartUnpacking(myOptions::Language + "_offline.zip", done);
  else
    platform::Log::warning("Offline pages: refused the archive '" + myOptions::Language +
                           "_offline.zip', the language is not a plain code");
}

void DownloadOfflineFiles::WipeOfflineFolder() {
  const std::filesystem::path folder = FileManager::GetKalmora2Dir() / "offline";
  std::error_code ec;
  // A folder that does not exist is no error here.
  std::filesystem::remove_all(folder, ec);
  if (ec)
    platform::Log::warning("Offline pages: cannot wipe " + folder.string() + ": " + ec.message());
}

void DownloadOfflineFiles::StartUnpacking(const std::string& archive,
                                          const std::function<void()>& done) {
  try {
    ZipHelper::Start(platform::FileUrl::fromPath(FileManager::GetOfflineDir() / archive), false,
                     done);
  } catch (const std::exception& e) {
    platform::Log::warning("Offline pages: cannot unpack " + archive + ": " + e.what());
  }
}

#pragma once

#include <functional>
#include <string>

// Unpacks the two packaged offline archives, the pictures "img_offline.zip" and the interface
// language's pages, into the game folder's "offline"; after a version or language change
// (myOptions::NeedReload) the folder is wiped first.
class DownloadOfflineFiles {
 public:
  // Starts both unpackers and returns at once; `done` runs once per archive that finishes, also
  // for one that cannot be read (logged), so a waiting window stops waiting. A language that is
  // no plain code is logged and starts no unpacker.
  static void DownloadFiles(const std::function<void()>& done = nullptr);

 private:
  static void WipeOfflineFolder();
  static void StartUnpacking(const std::string& archive, const std::function<void()>& done);
};

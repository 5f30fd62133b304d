#pragma once

#include <functional>

// Unpacks the offline pages ("img_offline.zip" and the language's archive) into the game folder.
class DownloadOfflineFiles {
 public:
  // Starts the unpacking and returns at once; `done` runs once per archive. Until the archive
  // reader exists nothing is unpacked and the pages already in the game folder are used.
  static void DownloadFiles(const std::function<void()>& done = nullptr) {}
};

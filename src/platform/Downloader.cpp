#include "platform/Downloader.h"

#include <utility>

#include "platform/DownloadQueue.h"

namespace platform {

namespace {

Downloader*& installed() {
  static Downloader* downloader = nullptr;
  return downloader;
}

}  // namespace

Downloader& Downloader::instance() {
  if (installed()) return *installed();
  // Never destroyed: transfers may still be open while the program exits.
  static DownloadQueue* queue = new DownloadQueue;
  return *queue;
}

Downloader* Downloader::install(Downloader* downloader) {
  return std::exchange(installed(), downloader);
}

}  // namespace platform

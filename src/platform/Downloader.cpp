#include "platform/Downloader.h"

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

void Downloader::install(Downloader* downloader) {
  installed() = downloader;
}

}  // namespace platform

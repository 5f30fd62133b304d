/*
 * Fetches a numbered map's zip through its own FileManager and passes it on to ZipHelper. A
 * completed load with a zero file counter leads to onArrived, which reports `arrived_` first and
 * then starts unpacking; `unpacked_` runs from ZipHelper's callback.
 */
#include "Menu/Room/CustomMapPackage.h"

#include <utility>

#include "framework/Files/FileManagerEvent.h"
#include "zip/ZipHelper.h"

namespace {

std::string archiveName(int32_t number) {
  return std::to_string(number) + ".zip";
}

}  // namespace

std::string CustomMapPackage::PictureName(int32_t number) {
  return "minimap" + std::to_string(number) + "_MULT.jpg";
}

bool CustomMapPackage::OnDevice(int32_t number) {
  return FileManager::FileExists(PictureName(number), FileManager::GetCustomMapsDir());
}

CustomMapPackage::CustomMapPackage(int32_t number, const std::string& url,
                                   std::function<void()> unpacked, std::function<void()> arrived)
    : number_(number),
      arrived_(std::move(arrived)),
      unpacked_(std::move(unpacked)),
      files_(std::make_unique<FileManager>()) {
  files_->addEventListener(
      FileManagerEvent::FILELOADCOMPLETE,
      [this](platform::Event& event) {
        if (static_cast<FileManagerEvent&>(event).FileCounter == 0) onArrived();
      },
      this);
  files_->AddDownloadUrl(url, archiveName(number));
}

CustomMapPackage::~CustomMapPackage() {
  files_->removeEventListenersOf(this);
}

void CustomMapPackage::onArrived() {
  if (arrived_) arrived_();
  const std::string archive = (FileManager::GetKalmora2Dir() / archiveName(number_)).string();
  // The callback holds `this` without owning it, so the lifetime watch must be tested before any
  // member is touched, in case the package was destroyed during unpacking.
  ZipHelper::Start(archive, true, [this, life = lifetime_.watch()] {
    if (!life.expired() && unpacked_) unpacked_();
  });
}

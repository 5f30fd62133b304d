/*
 * Reads and writes whole text files: reading accepts a path or address through FileUrl, while
 * writing is confined to names inside the game folder. What cannot be resolved gives none, false
 * or an empty string.
 */
#include "framework/Files/myFile.h"

#include "framework/Files/FileManager.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"
#include "platform/Folders.h"

std::optional<std::string> myFile::ReadXML(const std::string& pathOrUrl) {
  auto path = platform::FileUrl::toPath(pathOrUrl);
  if (!path) return std::nullopt;
  return platform::FileStore::read(*path);
}

bool myFile::WriteXMLtoKalmora2(const std::string& name, const std::string& text, bool) {
  auto path = platform::Folders::safeChild(FileManager::GetKalmora2Dir(), name);
  return path && platform::FileStore::write(*path, text);
}

bool myFile::FileExists(const std::string& pathOrUrl) {
  auto path = platform::FileUrl::toPath(pathOrUrl);
  return path && platform::FileStore::exists(*path);
}

// A marker already present is left alone, so repeated calls write nothing new. Android's media
// scanner skips folders holding such a file.
void myFile::CreateNomediaFile() {
  for (const char* marker : {".nomedia", "offline/.nomedia"})
    if (!FileManager::FileExists(marker, FileManager::GetKalmora2Dir()))
      WriteXMLtoKalmora2(marker, "nomedia", false);
}

std::string myFile::FullKalmora2Path(const std::string& name) {
  auto path = platform::Folders::safeChild(FileManager::GetKalmora2Dir(), name);
  return path ? platform::FileUrl::fromPath(*path) : std::string();
}

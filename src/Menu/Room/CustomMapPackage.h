#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Files/FileManager.h"
#include "platform/Lifetime.h"

// The package of a downloaded multiplayer map: a zip archive fetched into the game folder and
// unpacked into its custom maps folder. A package that fails to arrive or to unpack never
// reports; a report for a package that is gone is dropped.
class CustomMapPackage {
 public:
  // Map numbers above this one name downloaded maps.
  static constexpr int32_t LastBuiltInNumber = 30;

  // The room's picture of the map; its presence means the package is on the device.
  static std::string PictureName(int32_t number);
  static bool OnDevice(int32_t number);

  // Starts the download of `url` at once; `unpacked` runs once the archive is unpacked and
  // `arrived`, when given, as soon as the archive is in.
  CustomMapPackage(int32_t number, const std::string& url, std::function<void()> unpacked,
                   std::function<void()> arrived = nullptr);
  ~CustomMapPackage();
  CustomMapPackage(const CustomMapPackage&) = delete;
  CustomMapPackage& operator=(const CustomMapPackage&) = delete;

  int32_t number() const { return number_; }

 private:
  void onArrived();

  const int32_t number_;
  std::function<void()> arrived_;
  std::function<void()> unpacked_;
  std::unique_ptr<FileManager> files_;
  platform::Lifetime lifetime_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Units/BuildingData.h"

class Building;
class mySeparateImage;

namespace platform {
class Image;
}

// What a building kind looks like by its row: the values and pictures it starts with, its
// side-colour overlay, and the work animations it starts once finished and stops at its end.
class BuildingLook {
 public:
  // The period of the buildings' timed steps, and the rate of their work animations.
  static constexpr int32_t Speed = 3;

  explicit BuildingLook(const BuildingData& data) : data_(data) {}

  // The kind's constants, construction sequence and damage picture, on a new building.
  void Dress(Building& building) const;
  // A new overlay picture for the colour ids 1 to 4, none for any other.
  std::shared_ptr<platform::Image> Color(int32_t colorId) const;
  // On finishing: the overlay back on top, then the work animations above it, looping.
  void StartWork(Building& building);
  void StopWork();
  const std::vector<std::shared_ptr<mySeparateImage>>& work() const { return work_; }

 private:
  const BuildingData& data_;
  std::vector<std::shared_ptr<mySeparateImage>> work_;
};

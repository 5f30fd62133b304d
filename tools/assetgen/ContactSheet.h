#pragma once

#include <filesystem>
#include <vector>

#include "ArtJob.h"

// One picture with every frame sequence laid out by heading (one row per heading), so a person
// can check the art at a glance.
class ContactSheet {
 public:
  static void write(const std::filesystem::path& file, const std::vector<ArtJob>& jobs,
                    const std::vector<std::vector<Canvas>>& frames);
};

#pragma once

#include <optional>
#include <vector>

#include "ArtJob.h"
#include "KeyTable.h"

// Dialog frames and buttons, the command panel, interface and upgrade icons, crests, language
// flags, placement cells, the progress frames, and the pictures kept as files of their own (the
// dialog frame quarter and the two end banners).
class InterfacePainter {
 public:
  static std::optional<ArtJob> jobFor(const KeyRow& row);
  static std::vector<ArtJob> fileJobs();
};

/*
 * Ties the shared airship code to the cNAirship row; position, side and id pass straight through.
 */
#pragma once

#include "Units/AirshipKind.h"
#include "Units/AirshipKinds.h"
#include "Units/MemoryManager.h"

class NAirship final : public AirshipKind {
 public:
  NAirship(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : AirshipKind(AirshipKinds::Row(MemoryManager::cNAirship), x, y, side, std::move(guid)) {}
};

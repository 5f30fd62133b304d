/*
 * Ties AirshipKind to the cAirship row, which supplies its data; no behaviour is added here.
 */
#pragma once

#include "Units/AirshipKind.h"
#include "Units/AirshipKinds.h"
#include "Units/MemoryManager.h"

class Airship final : public AirshipKind {
 public:
  Airship(int32_t x, int32_t y, int32_t side, std::string guid = {})
      : AirshipKind(AirshipKinds::Row(MemoryManager::cAirship), x, y, side, std::move(guid)) {}
};

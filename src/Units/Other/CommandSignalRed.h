#pragma once

#include "Units/Other/CommandSignal.h"

// Acknowledges an attack order on the attacked unit.
class CommandSignalRed : public CommandSignal {
 public:
  CommandSignalRed(int32_t x, int32_t y);
  const char* typeName() const override { return "CommandSignalRed"; }
};

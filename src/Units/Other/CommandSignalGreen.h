#pragma once

#include "Units/Other/CommandSignal.h"

// Acknowledges a move order at the tapped point.
class CommandSignalGreen : public CommandSignal {
 public:
  CommandSignalGreen(int32_t x, int32_t y);
  const char* typeName() const override { return "CommandSignalGreen"; }
};

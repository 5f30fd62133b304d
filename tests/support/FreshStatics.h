#pragma once

#include <gtest/gtest.h>

#include "support/ResetStatics.h"

// The base of every fixture that touches the game's statics: each test starts with all of them at
// their start values and leaves them so, after its own members are gone.
class FreshStatics : public ::testing::Test {
 protected:
  FreshStatics() { resetStatics(); }
  ~FreshStatics() override { resetStatics(); }
};
